#include "simscript/skEvaluator.h"
#include "simscript/skEvaluatorInline.h"
#include "simscript/skFrame.h"
#include "simscript/skLocals.h"
#include "simscript/skNameSlots.h"
#include "simscript/skNode.h"

#include <climits>
#include <cstdint>

// Expression evaluation. Operands are evaluated left to right. Two Ints use
// 32-bit integer arithmetic that wraps; anything else is done in floats.

namespace {

int wrappingAdd(int a, int b)
{
    return int(std::uint32_t(a) + std::uint32_t(b));
}

int wrappingSubtract(int a, int b)
{
    return int(std::uint32_t(a) - std::uint32_t(b));
}

int wrappingMultiply(int a, int b)
{
    return int(std::uint32_t(a) * std::uint32_t(b));
}

// The one quotient and remainder that do not fit wrap like the others.
int wrappingDivide(int a, int b)
{
    return a == INT_MIN && b == -1 ? INT_MIN : a / b;
}

int wrappingRemainder(int a, int b)
{
    return a == INT_MIN && b == -1 ? 0 : a % b;
}

}  // namespace

// Each kind has its own function, so this dispatch stays small and the hot
// cases need no stack frame of their own.
skValue skEvaluator::evaluate(skFrame& frame, const skAstNode& expression)
{
    switch (expression.kind()) {
    case skAstKind::IdChain:
        return evaluateChainOrLocal(frame, *expression.as<skAstIdChain>());
    case skAstKind::IntLiteral:
    case skAstKind::FloatLiteral:
    case skAstKind::StringLiteral:
    case skAstKind::CharLiteral:
        return expression.as<skAstLiteral>()->constant();
    case skAstKind::Less:
    case skAstKind::Greater:
    case skAstKind::LessEqual:
    case skAstKind::GreaterEqual:
    case skAstKind::Plus:
    case skAstKind::Minus:
    case skAstKind::Multiply:
    case skAstKind::Divide:
    case skAstKind::Modulo:
        return evaluateArithmetic(frame, *expression.as<skAstBinary>());
    case skAstKind::Equal:
    case skAstKind::NotEqual:
    case skAstKind::And:
    case skAstKind::Or:
        return evaluateLogic(frame, *expression.as<skAstBinary>());
    case skAstKind::Concat:
        return concatenate(frame, *expression.as<skAstBinary>());
    case skAstKind::Not:
    case skAstKind::Negate:
        return evaluateUnary(frame, *expression.as<skAstUnary>());
    default:
        return skValue();
    }
}

// A plain local variable, the commonest operand, goes straight to the locals.
skValue skEvaluator::evaluateChainOrLocal(skFrame& frame, const skAstIdChain& chain)
{
    if (const skValue* local = simpleLocal(frame, chain))
        return *local;
    return evaluateChain(frame, chain);
}

skValue skEvaluator::evaluateLogic(skFrame& frame, const skAstBinary& expression)
{
    switch (expression.kind()) {
    case skAstKind::And:
        return skValue(truth(evaluate(frame, *expression.left())) && truth(evaluate(frame, *expression.right())));
    case skAstKind::Or:
        return skValue(truth(evaluate(frame, *expression.left())) || truth(evaluate(frame, *expression.right())));
    default: {
        skValue leftScratch;
        skValue rightScratch;
        const skValue& left = operand(frame, *expression.left(), leftScratch);
        const skValue& right = operand(frame, *expression.right(), rightScratch);
        return skValue((left == right) == (expression.kind() == skAstKind::Equal));
    }
    }
}

// A text that would pass the length cap is an error of the script; when a
// debug hook lets it go on, the left text stands for the result.
skValue skEvaluator::concatenate(skFrame& frame, const skAstBinary& expression)
{
    const skText left = evaluate(frame, *expression.left()).asText();
    const skText right = evaluate(frame, *expression.right()).asText();
    if (left.length() > skText::maxLength - right.length()) {
        runtimeError(frame, "Joined text would be longer than " + skText::fromInt(skText::maxLength) + " characters\n");
        return skValue(left);
    }
    return skValue(left + right);
}

skValue skEvaluator::evaluateUnary(skFrame& frame, const skAstUnary& expression)
{
    const skValue operand = evaluate(frame, *expression.operand());
    if (expression.kind() == skAstKind::Not)
        return skValue(!truth(operand));
    if (operand.kind() == skValue::Kind::Float)
        return skValue(-operand.floatValue());
    return skValue(wrappingSubtract(0, operand.asInt()));
}

// Anything but a literal or a plain local is evaluated into scratch; a chain
// here is known not to be a plain local already.
const skValue& skEvaluator::evaluateInto(skFrame& frame, const skAstNode& expression, skValue& scratch)
{
    if (expression.kind() != skAstKind::IdChain)
        scratch = evaluate(frame, expression);
    else if (!callOfSelfInto(frame, *expression.as<skAstIdChain>(), scratch))
        scratch = evaluateChain(frame, *expression.as<skAstIdChain>());
    return scratch;
}

// A bare call of one of self's known methods runs straight into result, as
// callOn would run it; false, with nothing done, for anything else.
bool skEvaluator::callOfSelfInto(skFrame& frame, const skAstIdChain& chain, skValue& result)
{
    const skAstIdPart& part = *chain.first();
    skObject* const self = frame.self();
    if (chain.size() != 1 || !part.isCall() || part.index() || !chain.attribute().empty() || !self)
        return false;
    const skKnownMethod* const known = knownMethodAt(part, *self);
    if (!known)
        return false;
    result = skValue();
    runKnownMethod(frame, *self, part, *known, result);
    return true;
}

namespace {

float numberOf(const skValue& value)
{
    switch (value.kind()) {
    case skValue::Kind::Float:
        return value.floatValue();
    case skValue::Kind::Int:
        return float(value.intValue());
    default:
        return value.asFloat();
    }
}

}  // namespace

// Two numbers of one kind and an operator that cannot fail take no further
// call: the full arithmetic saves and restores far more than they need.
inline skValue skEvaluator::combine(skFrame& frame, skAstKind kind, const skValue& left, const skValue& right)
{
    if (left.kind() == skValue::Kind::Int && right.kind() == skValue::Kind::Int) {
        const int a = left.intValue();
        const int b = right.intValue();
        switch (kind) {
        case skAstKind::Less:
            return skValue(a < b);
        case skAstKind::Greater:
            return skValue(a > b);
        case skAstKind::Plus:
            return skValue(wrappingAdd(a, b));
        case skAstKind::Minus:
            return skValue(wrappingSubtract(a, b));
        default:
            break;
        }
    } else if (left.kind() == skValue::Kind::Float && right.kind() == skValue::Kind::Float) {
        const float x = left.floatValue();
        const float y = right.floatValue();
        switch (kind) {
        case skAstKind::Plus:
            return skValue(x + y);
        case skAstKind::Minus:
            return skValue(x - y);
        case skAstKind::Multiply:
            return skValue(x * y);
        default:
            break;
        }
    }
    return arithmetic(frame, kind, left, right);
}

// Operands found in place (literals, or locals where their site's hint
// points) need no search; everything else goes the full way.
skValue skEvaluator::evaluateArithmetic(skFrame& frame, const skAstBinary& expression)
{
    const skValue* const left = peekInPlace(frame, *expression.left());
    const skValue* const right = left ? peekInPlace(frame, *expression.right()) : nullptr;
    if (right)
        return combine(frame, expression.kind(), *left, *right);
    return evaluateArithmeticFully(frame, expression);
}

// Sums, differences and products of Floats found in place, however nested,
// are worked out in registers: the same operations in the same order as the
// step-by-step evaluation, without a value stored between them.
skEvaluator::InPlaceFloat skEvaluator::floatInPlace(skFrame& frame, const skAstNode& expression)
{
    const skAstKind kind = expression.kind();
    if (kind == skAstKind::Plus || kind == skAstKind::Minus || kind == skAstKind::Multiply) {
        const skAstBinary& binary = *expression.as<skAstBinary>();
        const InPlaceFloat left = floatInPlace(frame, *binary.left());
        if (!left.found)
            return left;
        const InPlaceFloat right = floatInPlace(frame, *binary.right());
        if (!right.found)
            return right;
        const float x = left.number;
        const float y = right.number;
        return {kind == skAstKind::Plus ? x + y : kind == skAstKind::Minus ? x - y : x * y, true};
    }
    const skValue* const value = peekInPlace(frame, expression);
    if (!value || value->kind() != skValue::Kind::Float)
        return {0.0f, false};
    return {value->floatValue(), true};
}

// Operands that are literals or plain locals are used where they live, with no
// temporary values at all.
skValue skEvaluator::evaluateArithmeticFully(skFrame& frame, const skAstBinary& expression)
{
    if (const InPlaceFloat sum = floatInPlace(frame, expression); sum.found)
        return skValue(sum.number);
    const skValue* const left = peek(frame, *expression.left());
    const skValue* const right = left ? peek(frame, *expression.right()) : nullptr;
    if (right)
        return combine(frame, expression.kind(), *left, *right);
    return evaluateArithmeticOperands(frame, expression, left);
}

// At least one operand needs evaluating; left is the left operand when it was
// found in place (the right one was then looked for in vain).
skValue skEvaluator::evaluateArithmeticOperands(skFrame& frame, const skAstBinary& expression, const skValue* left)
{
    skValue leftScratch;
    skValue rightScratch;
    if (left)
        return combine(frame, expression.kind(), *left, numberOperand(frame, *expression.right(), rightScratch));
    const skValue& leftValue = numberOperand(frame, *expression.left(), leftScratch);
    const skValue* const right = peek(frame, *expression.right());
    return combine(frame, expression.kind(), leftValue,
                   right ? *right : numberOperand(frame, *expression.right(), rightScratch));
}

// Arithmetic reads an object only through asFloat, so a field of self comes
// straight from its node as a Float: the same number, and the same float
// arithmetic, as the view getField would make. Anything else is evaluated.
const skValue& skEvaluator::numberOperand(skFrame& frame, const skAstNode& expression, skValue& scratch)
{
    if (expression.kind() == skAstKind::IdChain) {
        if (const skNode* field = fieldOfSelf(frame, *expression.as<skAstIdChain>())) {
            scratch.setFloat(field->toFloat());
            return scratch;
        }
    }
    return evaluateInto(frame, expression, scratch);
}

// A bare name that is no local, when self would answer it with a view of a child.
const skNode* skEvaluator::fieldOfSelf(skFrame& frame, const skAstIdChain& chain)
{
    const skAstIdPart& part = *chain.first();
    skObject* const self = frame.self();
    if (!chain.single() || !skNameSlot::isPlain(part.nameSlot) || !self ||
        frame.locals().find(part.name(), part.nameSlot, part.missedLocalsAt))
        return nullptr;
    return self->viewedField(part.name());
}

skValue skEvaluator::arithmetic(skFrame& frame, skAstKind kind, const skValue& left, const skValue& right)
{
    if (left.kind() != skValue::Kind::Int || right.kind() != skValue::Kind::Int) {
        const float x = numberOf(left);
        const float y = numberOf(right);
        // The float cases that cannot fail, without a further call.
        switch (kind) {
        case skAstKind::Plus:
            return skValue(x + y);
        case skAstKind::Minus:
            return skValue(x - y);
        case skAstKind::Multiply:
            return skValue(x * y);
        case skAstKind::Less:
            return skValue(x < y);
        case skAstKind::Greater:
            return skValue(x > y);
        default:
            return evaluateFloatArithmetic(frame, kind, x, y);
        }
    }
    const int a = left.intValue();
    const int b = right.intValue();
    switch (kind) {
    case skAstKind::Less:
        return skValue(a < b);
    case skAstKind::Greater:
        return skValue(a > b);
    case skAstKind::LessEqual:
        return skValue(a <= b);
    case skAstKind::GreaterEqual:
        return skValue(a >= b);
    case skAstKind::Plus:
        return skValue(wrappingAdd(a, b));
    case skAstKind::Minus:
        return skValue(wrappingSubtract(a, b));
    case skAstKind::Multiply:
        return skValue(wrappingMultiply(a, b));
    case skAstKind::Divide:
        return b == 0 ? divideByZero(frame, skValue(1)) : skValue(wrappingDivide(a, b));
    case skAstKind::Modulo:
        return b == 0 ? divideByZero(frame, skValue(1)) : skValue(wrappingRemainder(a, b));
    default:
        return skValue();
    }
}

// Modulo truncates both operands and gives an Int remainder.
skValue skEvaluator::evaluateFloatArithmetic(skFrame& frame, skAstKind kind, float a, float b)
{
    switch (kind) {
    case skAstKind::Less:
        return skValue(a < b);
    case skAstKind::Greater:
        return skValue(a > b);
    case skAstKind::LessEqual:
        return skValue(a <= b);
    case skAstKind::GreaterEqual:
        return skValue(a >= b);
    case skAstKind::Plus:
        return skValue(a + b);
    case skAstKind::Minus:
        return skValue(a - b);
    case skAstKind::Multiply:
        return skValue(a * b);
    case skAstKind::Divide:
        return b == 0.0f ? divideByZero(frame, skValue(1.0f)) : skValue(a / b);
    case skAstKind::Modulo: {
        const int divisor = skTruncate(b);
        return divisor == 0 ? divideByZero(frame, skValue(1)) : skValue(wrappingRemainder(skTruncate(a), divisor));
    }
    default:
        return skValue();
    }
}

// A remainder by zero is refused the same way as a quotient: the error, and
// the value 1 when a debug hook lets execution go on.
skValue skEvaluator::divideByZero(skFrame& frame, skValue quotient)
{
    runtimeError(frame, skText::fromStatic("Divide by zero error"));
    return quotient;
}
