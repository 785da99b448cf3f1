#pragma once

// The evaluator's hottest helpers, inline for its own source files only.

#include "simscript/skEvaluator.h"
#include "simscript/skFrame.h"
#include "simscript/skLocals.h"
#include "simscript/skNameSlots.h"
#include "simscript/skObject.h"

// The local a one-part chain names, when it is a plain name without call,
// index or attribute and the local exists.
inline const skValue* skEvaluator::simpleLocal(skFrame& frame, const skAstIdChain& chain)
{
    const skAstIdPart& first = *chain.first();
    if (!chain.single() || !skNameSlot::isPlain(first.nameSlot))
        return nullptr;
    return frame.locals().find(first.name(), first.nameSlot, first.missedLocalsAt);
}

// A literal or a plain local, where it lives; null for anything else.
inline const skValue* skEvaluator::peek(skFrame& frame, const skAstNode& expression)
{
    switch (expression.kind()) {
    case skAstKind::IntLiteral:
    case skAstKind::FloatLiteral:
    case skAstKind::StringLiteral:
    case skAstKind::CharLiteral:
        return &expression.as<skAstLiteral>()->constant();
    case skAstKind::IdChain:
        return simpleLocal(frame, *expression.as<skAstIdChain>());
    default:
        return nullptr;
    }
}

// A literal, or a plain local where its site's hint points; null for anything
// else, without searching.
inline const skValue* skEvaluator::peekInPlace(skFrame& frame, const skAstNode& expression)
{
    switch (expression.kind()) {
    case skAstKind::IntLiteral:
    case skAstKind::FloatLiteral:
        return &expression.as<skAstLiteral>()->constant();
    case skAstKind::IdChain: {
        const skAstIdChain& chain = *expression.as<skAstIdChain>();
        const skAstIdPart& first = *chain.first();
        return chain.single() ? frame.locals().atHint(first.name(), first.nameSlot) : nullptr;
    }
    default:
        return nullptr;
    }
}

// A literal or a plain local is read where it lives; anything else is
// evaluated into scratch. Evaluating an expression never adds or assigns a
// local of the running frame, so the reference stays valid while another
// operand is evaluated.
inline const skValue& skEvaluator::operand(skFrame& frame, const skAstNode& expression, skValue& scratch)
{
    if (const skValue* value = peek(frame, expression))
        return *value;
    return evaluateInto(frame, expression, scratch);
}

// A name seen before that has no "@" is itself.
inline const skText& skEvaluator::resolveName(skFrame& frame, const skText& name, std::int32_t& slot,
                                              skText& storage)
{
    if (slot != skNameSlot::unresolved && slot != skNameSlot::indirect)
        return name;
    return resolveSlowly(frame, name, slot, storage);
}

inline bool skEvaluator::truth(const skValue& value)
{
    return value.kind() == skValue::Kind::Bool ? value.boolValue() : value.asBool();
}

// A condition that compares two Ints found in place is decided here, with no
// value made for its answer; anything else is evaluated.
inline bool skEvaluator::test(skFrame& frame, const skAstNode& condition)
{
    const skAstKind kind = condition.kind();
    if (kind == skAstKind::Less || kind == skAstKind::Greater) {
        const skAstBinary& comparison = *condition.as<skAstBinary>();
        const skValue* const left = peekInPlace(frame, *comparison.left());
        const skValue* const right = left ? peekInPlace(frame, *comparison.right()) : nullptr;
        if (right && left->kind() == skValue::Kind::Int && right->kind() == skValue::Kind::Int)
            return kind == skAstKind::Less ? left->intValue() < right->intValue()
                                           : left->intValue() > right->intValue();
    }
    return truth(evaluate(frame, condition));
}

// An object's field node never changes while it lives.
inline const skNode* skFrame::selfFieldNode() const
{
    if (!selfFieldNodeKnown_) {
        selfFieldNode_ = self_ ? self_->fieldNode() : nullptr;
        selfFieldNodeKnown_ = true;
    }
    return selfFieldNode_;
}
