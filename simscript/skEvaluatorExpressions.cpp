#include "simscript/skEvaluator.h"
#include "simscript/skFrame.h"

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

skValue skEvaluator::evaluate(skFrame& frame, const skAstNode& expression)
{
    switch (expression.kind()) {
    case skAstKind::IdChain:
        return evaluateChain(frame, *expression.as<skAstIdChain>());
    case skAstKind::IntLiteral:
        return skValue(int(expression.as<skAstIntLiteral>()->value()));
    case skAstKind::FloatLiteral:
        return skValue(expression.as<skAstFloatLiteral>()->value());
    case skAstKind::StringLiteral:
        return skValue(expression.as<skAstStringLiteral>()->text());
    case skAstKind::CharLiteral:
        return skValue(expression.as<skAstCharLiteral>()->value());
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
    case skAstKind::NotEqual: {
        const skAstBinary& binary = *expression.as<skAstBinary>();
        const skValue left = evaluate(frame, *binary.left());
        const skValue right = evaluate(frame, *binary.right());
        return skValue((left == right) == (binary.kind() == skAstKind::Equal));
    }
    case skAstKind::And: {
        const skAstBinary& binary = *expression.as<skAstBinary>();
        return skValue(evaluate(frame, *binary.left()).asBool() && evaluate(frame, *binary.right()).asBool());
    }
    case skAstKind::Or: {
        const skAstBinary& binary = *expression.as<skAstBinary>();
        return skValue(evaluate(frame, *binary.left()).asBool() || evaluate(frame, *binary.right()).asBool());
    }
    case skAstKind::Not:
        return skValue(!evaluate(frame, *expression.as<skAstUnary>()->operand()).asBool());
    case skAstKind::Concat: {
        const skAstBinary& binary = *expression.as<skAstBinary>();
        const skText left = evaluate(frame, *binary.left()).asText();
        return skValue(left + evaluate(frame, *binary.right()).asText());
    }
    case skAstKind::Negate: {
        const skValue operand = evaluate(frame, *expression.as<skAstUnary>()->operand());
        if (operand.kind() == skValue::Kind::Float)
            return skValue(-operand.floatValue());
        return skValue(wrappingSubtract(0, operand.asInt()));
    }
    default:
        return skValue();
    }
}

skValue skEvaluator::evaluateArithmetic(skFrame& frame, const skAstBinary& expression)
{
    const skValue left = evaluate(frame, *expression.left());
    const skValue right = evaluate(frame, *expression.right());
    if (left.kind() != skValue::Kind::Int || right.kind() != skValue::Kind::Int)
        return evaluateFloatArithmetic(frame, expression.kind(), left.asFloat(), right.asFloat());
    const int a = left.intValue();
    const int b = right.intValue();
    switch (expression.kind()) {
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
