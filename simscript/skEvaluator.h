#pragma once

#include "simscript/skAstNode.h"
#include "simscript/skCallContext.h"
#include "simscript/skNameTable.h"
#include "simscript/skObject.h"
#include "simscript/skParser.h"
#include "simscript/skText.h"
#include "simscript/skValist.h"
#include "simscript/skValue.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class skDebugHook;
class skException;
class skFrame;
class skLocals;
class skNode;
class skTraceSink;

// Runs parsed script methods. There is one evaluator per engine; every script
// object runs its methods on it. It keeps the globals all scripts share, the
// tracing switch and the attached trace sink and debug hook, and is itself a
// script object, reachable from scripts as the global "Interpreter".
//
// Runtime errors become skRuntimeException (location and line of the running
// method), failed parses skParseException; a debug hook may let execution go on
// instead. Unbounded recursion in a script ends in the runtime error
// callDepthMessage rather than in a native stack overflow.
class skEvaluator : public skObject {
public:
    // Script method calls nested deeper than this are refused.
    static constexpr int maxCallDepth = 10000;
    static constexpr const char* callDepthMessage = "Method calls nested too deeply\n";

    skEvaluator();
    skEvaluator(const skEvaluator&) = delete;
    skEvaluator& operator=(const skEvaluator&) = delete;
    ~skEvaluator() override;

    // ---- globals: "Interpreter" is always there
    void addGlobal(const skText& name, const skValue& value);
    void removeGlobal(const skText& name);
    bool findGlobal(const skText& name, skValue& value) const;

    // What the script name "null" refers to.
    skObject& nullObject() noexcept { return nullObject_; }

    // ---- tracing and debugging; neither sink nor hook is owned
    bool tracing() const noexcept { return tracing_; }
    void setTracing(bool tracing) noexcept { tracing_ = tracing; }
    skTraceSink* traceSink() const noexcept { return traceSink_; }
    void setTraceSink(skTraceSink* sink) noexcept { traceSink_ = sink; }
    skDebugHook* debugHook() const noexcept { return debugHook_; }
    void setDebugHook(skDebugHook* hook) noexcept { debugHook_ = hook; }
    // To the trace sink, or to standard output (flushed) without one.
    void trace(const skText& text);

    // Builds the runtime error at the frame's location and line and throws it,
    // unless a debug hook answers that execution goes on.
    void runtimeError(skFrame& frame, const skText& message);

    // ---- running code
    // Runs method with self, binding arguments to its parameters in order. The
    // result is not reset: it keeps what the caller put there unless a return or
    // call statement stores into it.
    void executeMethod(const skText& location, skObject* self, const skAstMethod& method, const skValist& arguments,
                       skValue& result, skCallContext& context);
    // Null when the parse failed and a debug hook chose not to throw.
    std::unique_ptr<skAstMethod> parseMethod(const skText& location, const skText& text, skCallContext& context);
    // The same, then the parameter list becomes the given names in order.
    std::unique_ptr<skAstMethod> parseMethod(const skText& location, std::span<const skText> parameters,
                                             const skText& text, skCallContext& context);
    // Parses and runs text. When method is given, the tree is handed over there
    // (for a cache); the tree is deleted when the run throws.
    void executeText(const skText& location, skObject* self, const skText& text, std::span<const skText> parameters,
                     const skValist& arguments, skValue& result, skCallContext& context,
                     std::unique_ptr<skAstMethod>* method = nullptr);
    // The text starts with "=".
    std::unique_ptr<skAstNode> parseExpression(const skText& location, const skText& text, skCallContext& context);
    void evaluateText(const skText& location, skObject* self, const skText& text, skLocals& locals, skValue& result,
                      skCallContext& context);

    // ---- as a script object: the field "tracing", the method "breakpoint"
    bool getField(const skText& name, const skText& attribute, skValue& value) override;
    bool setField(const skText& name, const skText& attribute, const skValue& value) override;
    bool callMethod(const skText& name, const skValist& arguments, skValue& result, skCallContext& context) override;
    void listFields(skNameTable& fields) const override;

private:
    // Statement outcomes.
    enum Outcome : int { Continue = 0, Return = 1, Break = 2 };

    class CallGuard;
    class ArgumentList;

    // ---- parsing
    void raiseParseError(skCallContext& context);

    // ---- statements (skEvaluatorStatements.cpp)
    Outcome executeList(skFrame& frame, const skAstList& list);
    Outcome executeListHooked(skFrame& frame, const skAstList& list);
    Outcome execute(skFrame& frame, const skAstNode& statement);
    Outcome executeIf(skFrame& frame, const skAstIf& statement);
    Outcome executeWhile(skFrame& frame, const skAstWhile& statement);
    Outcome executeSwitch(skFrame& frame, const skAstSwitch& statement);
    Outcome executeForeach(skFrame& frame, const skAstForeach& statement);
    Outcome executeFor(skFrame& frame, const skAstFor& statement);
    Outcome runCountedLoop(skFrame& frame, const skAstFor& statement, const skText& variable, std::int64_t start,
                           std::int64_t end, std::int64_t step);

    // ---- expressions (skEvaluatorExpressions.cpp)
    skValue evaluate(skFrame& frame, const skAstNode& expression);
    skValue evaluateChainOrLocal(skFrame& frame, const skAstIdChain& chain);
    skValue evaluateLogic(skFrame& frame, const skAstBinary& expression);
    skValue concatenate(skFrame& frame, const skAstBinary& expression);
    skValue evaluateUnary(skFrame& frame, const skAstUnary& expression);
    skValue evaluateArithmetic(skFrame& frame, const skAstBinary& expression);
    skValue evaluateArithmeticFully(skFrame& frame, const skAstBinary& expression);
    skValue evaluateArithmeticOperands(skFrame& frame, const skAstBinary& expression, const skValue* left);
    const skValue& numberOperand(skFrame& frame, const skAstNode& expression, skValue& scratch);
    static const skNode* fieldOfSelf(skFrame& frame, const skAstIdChain& chain);
    skValue combine(skFrame& frame, skAstKind kind, const skValue& left, const skValue& right);
    skValue arithmetic(skFrame& frame, skAstKind kind, const skValue& left, const skValue& right);
    // Hot helpers, inline in skEvaluatorInline.h.
    const skValue& operand(skFrame& frame, const skAstNode& expression, skValue& scratch);
    static const skValue* peek(skFrame& frame, const skAstNode& expression);
    static const skValue* peekInPlace(skFrame& frame, const skAstNode& expression);
    const skValue& evaluateInto(skFrame& frame, const skAstNode& expression, skValue& scratch);
    struct InPlaceFloat {
        float number;
        bool found;
    };
    static InPlaceFloat floatInPlace(skFrame& frame, const skAstNode& expression);
    bool callOfSelfInto(skFrame& frame, const skAstIdChain& chain, skValue& result);
    static const skValue* simpleLocal(skFrame& frame, const skAstIdChain& chain);
    static bool truth(const skValue& value);
    bool test(skFrame& frame, const skAstNode& condition);
    skValue evaluateFloatArithmetic(skFrame& frame, skAstKind kind, float left, float right);
    skValue divideByZero(skFrame& frame, skValue quotient);

    // ---- names, chains, calls and assignment (skEvaluatorChains.cpp)
    const skText& resolveName(skFrame& frame, const skText& name, std::int32_t& slot, skText& storage);
    const skText& resolveSlowly(skFrame& frame, const skText& name, std::int32_t& slot, skText& storage);
    skText resolveIndirect(skFrame& frame, const skText& name);
    skValue evaluateIdentifier(skFrame& frame, const skAstIdPart& part, const skAstNode* index,
                               const skText& attribute);
    skValue evaluateName(skFrame& frame, const skText& name, std::int32_t nameClass, std::int32_t& hint,
                         std::uint64_t& missedAt, const skAstNode* index, const skText& attribute);
    skValue applyIndexAndAttribute(skFrame& frame, const skValue& value, const skAstNode* index,
                                   const skText& attribute);
    skValue getElementOf(skFrame& frame, const skValue& target, const skAstNode& index, const skText& attribute);
    void setElementOf(skFrame& frame, const skValue& target, const skAstNode& index, const skText& attribute,
                      const skValue& value);
    bool getFieldOf(skFrame& frame, const skValue& target, const skText& name, const skText& attribute,
                    skValue& field);
    skValue evaluateChain(skFrame& frame, const skAstIdChain& chain);
    skValue evaluatePrefix(skFrame& frame, const skAstIdChain& chain);
    skValue evaluatePrefixPart(skFrame& frame, const skValue& target, const skAstIdPart& part);
    skValue evaluateLastPart(skFrame& frame, const skValue& target, const skAstIdPart& part, const skText& attribute);
    skValue callOn(skFrame& frame, const skValue& target, const skAstIdPart& part, const skText& attribute);
    static const skKnownMethod* knownMethodAt(const skAstIdPart& part, const skObject& object);
    bool callThroughObject(skFrame& frame, skObject& object, const skAstIdPart& part, const skText& name,
                           skValue& result);
    void runKnownMethod(skFrame& frame, skObject& object, const skAstIdPart& part, const skKnownMethod& known,
                        skValue& result);
    void traceCall(skFrame& frame, const skText& name);
    void assign(skFrame& frame, const skAstAssign& statement);
    void assignPlain(skFrame& frame, const skAstIdPart& target, const skValue& value);
    static bool refusedBefore(const skFrame& frame, const skAstIdPart& target);
    void assignGeneral(skFrame& frame, const skAstAssign& statement);
    bool assignToSelf(skFrame& frame, const skAstIdPart& part, const skText& name, const skText& attribute,
                      const skValue& value);
    void assignThroughChain(skFrame& frame, const skAstIdChain& target, const skText& name, const skText& attribute,
                            const skValue& value);
    // The object an Object value refers to; the null object for a null pointer;
    // null for values of other kinds.
    skObject* objectOf(const skValue& value) noexcept;

    skObject nullObject_;
    skNameTable globals_{3};
    bool tracing_ = false;
    skTraceSink* traceSink_ = nullptr;
    skDebugHook* debugHook_ = nullptr;
    skParser parser_;
    int callDepth_ = 0;
    // Lowest native stack address a new method call may start below; set when
    // the outermost call starts.
    const char* stackLimit_ = nullptr;
    // Argument lists are reused, so a call allocates nothing once warm: the
    // first argumentDepth_ lists belong to the calls now being made.
    std::vector<std::unique_ptr<skValist>> argumentLists_;
    std::size_t argumentDepth_ = 0;
};
