#pragma once

#include "simscript/skAlist.h"
#include "simscript/skText.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

class skAstMethod;

// One node of a tree-node file: a label, a text and an ordered list of owned
// children. The child list exists only once a child has been added, and a node
// with an empty list is not the same as one that never had children.
//
// Script objects that view a node hold it. A held node that its tree lets go of
// (its parent is deleted or loses its children) is not deleted at once but
// orphaned: it lives, with its subtree, until the last holder releases it.
class skNode {
public:
    skNode() = default;
    explicit skNode(const skText& label) : label_(label.interned()) {}
    skNode(const skNode&) = delete;
    skNode& operator=(const skNode&) = delete;
    ~skNode();

    // Always interned, so children are found by the identity of their label.
    const skText& label() const noexcept { return label_; }
    void setLabel(const skText& label);
    const skText& text() const
    {
        if (pending_ != Pending::None)
            makeText();
        return text_;
    }
    void setText(const skText& text)
    {
        text_ = text;
        pending_ = Pending::None;
    }
    // A number stored as its "%d" or "%f" text would be; the text itself is
    // made only when someone asks for it, since fields that a script counts
    // with are written and read as numbers far more often than as texts.
    void setInt(int value) noexcept;
    void setFloat(float value);
    // The text read with the C conversions (atoi, atof to single precision),
    // straight from a stored number when the text would give it back exactly.
    int toInt() const;
    float toFloat() const;

    int numChildren() const noexcept { return children_ ? children_->entries() : 0; }
    bool hasChildList() const noexcept { return children_ != nullptr; }
    // Throws skBoundsException "Invalid index in []" outside 0..numChildren-1.
    skNode* child(int index) const;
    // The first child with exactly this label, or null.
    skNode* findChild(const skText& label) const
    {
        // A script that counts with a field asks for the same child again and
        // again; the answer holds while no node's children have changed.
        if (lastFoundAt_ == shapeVersion_ && label.identity() == lastFoundLabel_)
            return lastFound_;
        // Most searches by the interpreter are for labels a node does not have.
        if (!children_ || (labelMaskValid_ && label.isInterned() && !(labelMask_ & labelBit(label))))
            return nullptr;
        return searchChild(label);
    }
    skNode* addChild(std::unique_ptr<skNode> child);
    // Deletes every child; a child list that existed stays, empty.
    void deleteChildren();

    // Label, text and every descendant.
    std::unique_ptr<skNode> copy() const;
    // Same shape: child counts and children's labels agree all the way down.
    // The two nodes' own labels and all texts are ignored.
    bool equals(const skNode& other) const;

    // The tree parsed from this node's text as a method, shared by every script
    // object that views the node, so a method is parsed once however it is
    // reached. Null when none was kept for the text the node holds now.
    std::shared_ptr<const skAstMethod> parsedMethod() const;
    // Kept only while source is still the node's text, and only when no tree
    // was kept for that text yet (a recursive first call parses again).
    void keepParsedMethod(const skText& source, std::shared_ptr<const skAstMethod> tree);

    // The tree-node text of this node and its subtree, depth tabs deep.
    void write(std::ostream& out, bool indent = true, int depth = 0) const;

    // Changes whenever any node gains or loses a child, a child is relabelled or
    // a node is deleted: what a cache of "this node has no such child" checks.
    static std::uint64_t shapeVersion() noexcept { return shapeVersion_; }

    void hold() noexcept { ++holders_; }
    // Deletes an orphan when this was its last holder.
    static void release(skNode* node) noexcept;
    // What an owner does instead of delete: held nodes become orphans.
    static void dispose(skNode* node) noexcept;

private:
    class ChildList : public skAlist<skNode> {
    public:
        using skAlist<skNode>::skAlist;

    protected:
        void deleteItem(skNode* item) override { dispose(item); }
    };

    // Labels are interned, so a label's body address stands for its content.
    static std::uint64_t labelBit(const skText& label) noexcept
    {
        const auto address = reinterpret_cast<std::uintptr_t>(label.identity());
        return std::uint64_t(1) << ((address >> 4 ^ address >> 10) & 63);
    }
    std::uint64_t labelMask() const noexcept;
    skNode* searchChild(const skText& label) const;

    // A float keeps its text pending only when "%f" and atof give it back
    // bit for bit: integral values (and the infinities), whose "%f" text is exact.
    enum class Pending : std::uint8_t { None, Int, Float };
    void makeText() const;

    static inline std::uint64_t shapeVersion_ = 1;

    skText label_;
    mutable skText text_;
    // Which number text_ is still to be made from.
    mutable Pending pending_ = Pending::None;
    union {
        int intValue;
        float floatValue;
    } number_{0};
    std::unique_ptr<ChildList> children_;
    // Bodies are never changed, so the tree belongs to the text whose body
    // source shares; a new text makes it stale.
    struct ParsedMethod {
        skText source;
        std::shared_ptr<const skAstMethod> tree;
    };
    std::unique_ptr<ParsedMethod> parsed_;
    // The node whose child list holds this one; null for roots and orphans.
    skNode* parent_ = nullptr;
    // One bit per child label, so most searches for an absent label end at
    // once; rebuilt on demand after the children or their labels change.
    mutable std::uint64_t labelMask_ = 0;
    mutable bool labelMaskValid_ = false;
    // The child the last successful search found, its label's identity, and
    // the shape version it was found at.
    mutable skNode* lastFound_ = nullptr;
    mutable const void* lastFoundLabel_ = nullptr;
    mutable std::uint64_t lastFoundAt_ = 0;
    std::uint32_t holders_ = 0;
    bool orphaned_ = false;
};
