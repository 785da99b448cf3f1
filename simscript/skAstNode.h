#pragma once

#include "simscript/skText.h"
#include "simscript/skValue.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

struct skKnownMethod;

// Node kinds of a parsed method or expression. The numbers are part of the
// debugger interface (statement kinds are reported to the debug hook), so they
// never change; List is ours and carries no number of interest.
enum class skAstKind : std::uint8_t {
    Empty = 0,
    If = 4,
    While = 5,
    Return = 6,
    Assign = 7,
    CallStatement = 8,
    IdChain = 9,
    StringLiteral = 10,
    IntLiteral = 11,
    Not = 12,
    And = 13,
    Or = 14,
    Less = 15,
    Greater = 16,
    Equal = 17,
    Plus = 18,
    Negate = 19,
    Minus = 20,
    Concat = 21,
    Divide = 22,
    Multiply = 23,
    Modulo = 24,
    FloatLiteral = 25,
    CharLiteral = 26,
    Case = 28,
    Switch = 29,
    IdPart = 30,
    NotEqual = 31,
    Foreach = 32,
    LessEqual = 33,
    GreaterEqual = 34,
    For = 35,
    Method = 36,
    Break = 37,
    List = 38,
};

// Value of a name cache slot that the evaluator has not filled yet.
inline constexpr std::int32_t skAstUnresolved = -1;

// A parse-tree node. Nodes own their children; deleting a root deletes its tree.
// The evaluator walks trees with a switch on kind() and as<T>(); every child is a
// direct pointer, so a walk allocates nothing.
//
// height() is the length of the longest path down to a leaf. The parser refuses
// trees higher than maxHeight, which bounds the native stack used by any
// recursive walk, including the destructors.
class skAstNode {
public:
    static constexpr int maxHeight = 1000;

    skAstNode(skAstKind kind, int line) noexcept : kind_(kind), line_(line) {}
    skAstNode(const skAstNode&) = delete;
    skAstNode& operator=(const skAstNode&) = delete;
    virtual ~skAstNode() = default;

    skAstKind kind() const noexcept { return kind_; }
    // Line of the construct's first token, counted from 0.
    int line() const noexcept { return line_; }
    int height() const noexcept { return height_; }

    template <class T> T* as() noexcept { return static_cast<T*>(this); }
    template <class T> const T* as() const noexcept { return static_cast<const T*>(this); }

    // True once the node has become some other node's child; the parser uses it
    // to find the roots it must delete when a parse fails.
    bool adopted() const noexcept { return adopted_; }

protected:
    void setLine(int line) noexcept { line_ = line; }
    // Takes ownership of a child (which may be null) and returns it.
    template <class T> T* own(T* child) noexcept
    {
        if (child) {
            child->adopted_ = true;
            if (child->height_ >= height_)
                height_ = static_cast<std::uint16_t>(child->height_ + 1);
        }
        return child;
    }

private:
    skAstKind kind_;
    bool adopted_ = false;
    std::uint16_t height_ = 0;
    std::int32_t line_;
};

// An ordered list of nodes: statements, arguments, cases, parameters.
class skAstList : public skAstNode {
public:
    explicit skAstList(int line) noexcept : skAstNode(skAstKind::List, line) {}
    ~skAstList() override;

    int size() const noexcept { return static_cast<int>(items_.size()); }
    bool empty() const noexcept { return items_.empty(); }
    skAstNode* operator[](int index) const noexcept { return items_[index]; }
    skAstNode* const* begin() const noexcept { return items_.data(); }
    skAstNode* const* end() const noexcept { return items_.data() + items_.size(); }

    void append(skAstNode* item);
    // Deletes every item and empties the list.
    void clear() noexcept;

private:
    std::vector<skAstNode*> items_;
};

// Not, Negate.
class skAstUnary : public skAstNode {
public:
    skAstUnary(skAstKind kind, int line, skAstNode* operand) noexcept
        : skAstNode(kind, line), operand_(own(operand))
    {
    }
    ~skAstUnary() override;

    skAstNode* operand() const noexcept { return operand_; }

private:
    skAstNode* operand_;
};

// Every two-operand operator: And, Or, the comparisons, the arithmetic and Concat.
class skAstBinary : public skAstNode {
public:
    skAstBinary(skAstKind kind, int line, skAstNode* left, skAstNode* right) noexcept
        : skAstNode(kind, line), left_(own(left)), right_(own(right))
    {
    }
    ~skAstBinary() override;

    skAstNode* left() const noexcept { return left_; }
    skAstNode* right() const noexcept { return right_; }

private:
    skAstNode* left_;
    skAstNode* right_;
};

// A literal keeps its value ready made, so evaluating it is a copy.
class skAstLiteral : public skAstNode {
public:
    const skValue& constant() const noexcept { return constant_; }

protected:
    skAstLiteral(skAstKind kind, int line, const skValue& constant) noexcept : skAstNode(kind, line), constant_(constant)
    {
    }

private:
    skValue constant_;
};

class skAstStringLiteral : public skAstLiteral {
public:
    skAstStringLiteral(int line, const skText& text) noexcept
        : skAstLiteral(skAstKind::StringLiteral, line, skValue(text))
    {
    }

    const skText& text() const noexcept { return constant().textValue(); }
};

class skAstIntLiteral : public skAstLiteral {
public:
    skAstIntLiteral(int line, std::int32_t value) noexcept : skAstLiteral(skAstKind::IntLiteral, line, skValue(value))
    {
    }

    std::int32_t value() const noexcept { return constant().intValue(); }
};

class skAstFloatLiteral : public skAstLiteral {
public:
    skAstFloatLiteral(int line, float value) noexcept : skAstLiteral(skAstKind::FloatLiteral, line, skValue(value)) {}

    float value() const noexcept { return constant().floatValue(); }
};

class skAstCharLiteral : public skAstLiteral {
public:
    skAstCharLiteral(int line, char value) noexcept : skAstLiteral(skAstKind::CharLiteral, line, skValue(value)) {}

    char value() const noexcept { return constant().charValue(); }
};

// One name of a chain: a plain name, a call (with an argument list, possibly
// empty) and/or an element access (with an index expression).
class skAstIdPart : public skAstNode {
public:
    skAstIdPart(int line, skText name, skAstList* arguments, skAstNode* index) noexcept
        : skAstNode(skAstKind::IdPart, line), name_(std::move(name)), arguments_(own(arguments)),
          index_(own(index))
    {
    }
    ~skAstIdPart() override;

    // Interned: equal names share one body.
    const skText& name() const noexcept { return name_; }
    bool isCall() const noexcept { return arguments_ != nullptr; }
    // Null unless the part is a call.
    skAstList* arguments() const noexcept { return arguments_; }
    // Null when the part has no index.
    skAstNode* index() const noexcept { return index_; }

    // The part after this one in its chain; null for the last.
    skAstIdPart* next() const noexcept { return next_; }

    // Free for the evaluator to remember what the name resolved to.
    mutable std::int32_t nameSlot = skAstUnresolved;
    // Free for the evaluator to remember the locals stamp at which a search for
    // this name last found nothing (skLocals).
    mutable std::uint64_t missedLocalsAt = 0;
    // Free for the evaluator to remember, for a call, which object it last
    // called, at which skNodeObject::knownMethodEpoch(), and the method that
    // object answered (skObject::knownMethod), possibly none.
    mutable const void* calledObject = nullptr;
    mutable std::uint64_t calledAt = 0;
    mutable const skKnownMethod* calledMethod = nullptr;
    // Free for the evaluator to remember which object, viewing which node,
    // refused this name as a field, and when (skNode::shapeVersion()).
    mutable const void* refusedBy = nullptr;
    mutable const void* refusedNode = nullptr;
    mutable std::uint64_t refusedAt = 0;

private:
    friend class skAstIdChain;

    skText name_;
    skAstList* arguments_;
    skAstNode* index_;
    skAstIdPart* next_ = nullptr;
};

// A dotted chain of parts, read left to right, with an optional attribute name.
// The parts are linked through next(), so a chain costs no allocation of its own.
class skAstIdChain : public skAstNode {
public:
    class Iterator {
    public:
        explicit Iterator(skAstIdPart* part) noexcept : part_(part) {}
        skAstIdPart* operator*() const noexcept { return part_; }
        Iterator& operator++() noexcept
        {
            part_ = part_->next();
            return *this;
        }
        bool operator!=(const Iterator& other) const noexcept { return part_ != other.part_; }

    private:
        skAstIdPart* part_;
    };

    skAstIdChain(int line, skAstIdPart* last) noexcept
        : skAstNode(skAstKind::IdChain, line), first_(own(last)), last_(last),
          single_(!last->isCall() && !last->index())
    {
    }
    ~skAstIdChain() override;

    int size() const noexcept { return size_; }
    skAstIdPart* first() const noexcept { return first_; }
    skAstIdPart* last() const noexcept { return last_; }
    Iterator begin() const noexcept { return Iterator(first_); }
    Iterator end() const noexcept { return Iterator(nullptr); }
    // Empty when the chain has none.
    const skText& attribute() const noexcept { return attribute_; }
    // One part that is neither a call nor indexed, and no attribute: a bare
    // name, which the evaluator may find among the locals without more ado.
    bool single() const noexcept { return single_; }

    void prepend(skAstIdPart* part) noexcept;
    void setAttribute(skText attribute) noexcept
    {
        attribute_ = std::move(attribute);
        single_ = single_ && attribute_.empty();
    }

private:
    skAstIdPart* first_;
    skAstIdPart* last_;
    int size_ = 1;
    bool single_;
    skText attribute_;
};

class skAstIf : public skAstNode {
public:
    skAstIf(int line, skAstNode* condition, skAstList* thenBlock, skAstList* elseBlock) noexcept
        : skAstNode(skAstKind::If, line), condition_(own(condition)), thenBlock_(own(thenBlock)),
          elseBlock_(own(elseBlock))
    {
    }
    ~skAstIf() override;

    skAstNode* condition() const noexcept { return condition_; }
    skAstList* thenBlock() const noexcept { return thenBlock_; }
    // Null when there is no "else".
    skAstList* elseBlock() const noexcept { return elseBlock_; }

private:
    skAstNode* condition_;
    skAstList* thenBlock_;
    skAstList* elseBlock_;
};

class skAstWhile : public skAstNode {
public:
    skAstWhile(int line, skAstNode* condition, skAstList* body) noexcept
        : skAstNode(skAstKind::While, line), condition_(own(condition)), body_(own(body))
    {
    }
    ~skAstWhile() override;

    skAstNode* condition() const noexcept { return condition_; }
    skAstList* body() const noexcept { return body_; }

private:
    skAstNode* condition_;
    skAstList* body_;
};

class skAstReturn : public skAstNode {
public:
    skAstReturn(int line, skAstNode* value) noexcept : skAstNode(skAstKind::Return, line), value_(own(value)) {}
    ~skAstReturn() override;

    // Null for a bare "return".
    skAstNode* value() const noexcept { return value_; }

private:
    skAstNode* value_;
};

class skAstAssign : public skAstNode {
public:
    skAstAssign(int line, skAstIdChain* target, skText attribute, skAstNode* value) noexcept
        : skAstNode(skAstKind::Assign, line), target_(own(target)), attribute_(std::move(attribute)),
          value_(own(value))
    {
    }
    ~skAstAssign() override;

    skAstIdChain* target() const noexcept { return target_; }
    // Empty when none was written.
    const skText& attribute() const noexcept { return attribute_; }
    skAstNode* value() const noexcept { return value_; }

private:
    skAstIdChain* target_;
    skText attribute_;
    skAstNode* value_;
};

class skAstCallStatement : public skAstNode {
public:
    skAstCallStatement(int line, skAstIdChain* call) noexcept
        : skAstNode(skAstKind::CallStatement, line), call_(own(call))
    {
    }
    ~skAstCallStatement() override;

    // Its last part is a call.
    skAstIdChain* call() const noexcept { return call_; }

private:
    skAstIdChain* call_;
};

class skAstCase : public skAstNode {
public:
    skAstCase(int line, skAstNode* value, skAstList* body) noexcept
        : skAstNode(skAstKind::Case, line), value_(own(value)), body_(own(body))
    {
    }
    ~skAstCase() override;

    skAstNode* value() const noexcept { return value_; }
    skAstList* body() const noexcept { return body_; }

private:
    skAstNode* value_;
    skAstList* body_;
};

class skAstSwitch : public skAstNode {
public:
    skAstSwitch(int line, skAstNode* selector, skAstList* cases, skAstList* defaultBody) noexcept
        : skAstNode(skAstKind::Switch, line), selector_(own(selector)), cases_(own(cases)),
          defaultBody_(own(defaultBody))
    {
    }
    ~skAstSwitch() override;

    skAstNode* selector() const noexcept { return selector_; }
    // Every item is an skAstCase.
    skAstList* cases() const noexcept { return cases_; }
    // Null when there is no "default".
    skAstList* defaultBody() const noexcept { return defaultBody_; }

private:
    skAstNode* selector_;
    skAstList* cases_;
    skAstList* defaultBody_;
};

class skAstForeach : public skAstNode {
public:
    skAstForeach(int line, skText variable, skText qualifier, skAstNode* collection, skAstList* body) noexcept
        : skAstNode(skAstKind::Foreach, line), variable_(std::move(variable)),
          qualifier_(std::move(qualifier)), collection_(own(collection)), body_(own(body))
    {
    }
    ~skAstForeach() override;

    const skText& variable() const noexcept { return variable_; }
    // Empty when none was written.
    const skText& qualifier() const noexcept { return qualifier_; }
    skAstNode* collection() const noexcept { return collection_; }
    skAstList* body() const noexcept { return body_; }

    // Free for the evaluator to remember what the variable name resolved to.
    mutable std::int32_t variableSlot = skAstUnresolved;

private:
    skText variable_;
    skText qualifier_;
    skAstNode* collection_;
    skAstList* body_;
};

class skAstFor : public skAstNode {
public:
    skAstFor(int line, skText variable, skAstNode* start, skAstNode* end, skAstNode* step, skAstList* body) noexcept
        : skAstNode(skAstKind::For, line), variable_(std::move(variable)), start_(own(start)),
          end_(own(end)), step_(own(step)), body_(own(body))
    {
    }
    ~skAstFor() override;

    const skText& variable() const noexcept { return variable_; }
    skAstNode* start() const noexcept { return start_; }
    skAstNode* end() const noexcept { return end_; }
    // Null when no step was written.
    skAstNode* step() const noexcept { return step_; }
    skAstList* body() const noexcept { return body_; }

    // Free for the evaluator to remember what the variable name resolved to.
    mutable std::int32_t variableSlot = skAstUnresolved;

private:
    skText variable_;
    skAstNode* start_;
    skAstNode* end_;
    skAstNode* step_;
    skAstList* body_;
};

// The root of a parsed method text.
class skAstMethod : public skAstNode {
public:
    skAstMethod(int line, skAstList* parameters, skAstList* body) noexcept
        : skAstNode(skAstKind::Method, line), parameters_(own(parameters)), body_(own(body))
    {
    }
    ~skAstMethod() override;

    // Every item is an skAstIdPart of which only the name counts; null when the
    // text had no parameter list or an empty one.
    skAstList* parameters() const noexcept { return parameters_; }
    skAstList* body() const noexcept { return body_; }

    // Replaces the parameter list by one part per name, in order, for method
    // texts whose parameter list was cut off before parsing.
    void setParameters(std::span<const skText> names);

private:
    skAstList* parameters_;
    skAstList* body_;
};
