/*
 * Resolves script names, walks dotted chains, calls methods and carries out assignments for the
 * evaluator. Each tree part's name slot is classified once, as a reserved word, a plain name or an
 * indirect "@" name, and later evaluations go by the stored class; indirect names are worked out
 * again on every use. A chain evaluates every part but the last through evaluatePrefix, then the
 * last part as a field or a call, and finally applies any index and attribute. Calls take the
 * method the object answered last time at the same site while the epoch holds, binding arguments
 * straight into new locals; otherwise arguments go through a pooled ArgumentList to callMethod.
 * Plain assignments are offered to self first and fall back to locals, and a refusal is remembered
 * while the node shape version and self's field node stay the same.
 */
#include "simscript/skCallGuard.h"
#include "simscript/skEvaluator.h"
#include "simscript/skEvaluatorInline.h"
#include "simscript/skException.h"
#include "simscript/skFrame.h"
#include "simscript/skLocals.h"
#include "simscript/skNameSlots.h"
#include "simscript/skNode.h"
#include "simscript/skNodeObject.h"

// Names, chains, method calls and assignment. Every name's slot in the tree
// (skNameSlots.h) is filled on its first evaluation, so no name is compared by
// its characters on the way.

namespace {

using skNameSlot::isPlain;
// For a plain name the slot is also passed to the locals as their lookup hint, and they may
// rewrite it, so plain names are tested with isPlain rather than by comparing with plainName.
constexpr std::int32_t plainName = skNameSlot::plain;
constexpr std::int32_t trueName = skNameSlot::trueName;
constexpr std::int32_t falseName = skNameSlot::falseName;
constexpr std::int32_t nullName = skNameSlot::nullName;
constexpr std::int32_t selfName = skNameSlot::selfName;
constexpr std::int32_t indirectName = skNameSlot::indirect;

// Interned once, so classify compares names against interned copies of the four reserved words.
struct ReservedNames {
    skText trueText = skText("true").interned();
    skText falseText = skText("false").interned();
    skText nullText = skText("null").interned();
    skText selfText = skText("self").interned();
};

// Built on the first call; every later call returns the same set.
const ReservedNames& reserved()
{
    static const ReservedNames names;
    return names;
}

// What a name means before any "@" in it is resolved.
std::int32_t classify(const skText& name)
{
    // For example "self" gives selfName, while "x" gives plainName.
    const ReservedNames& names = reserved();
    if (name == names.trueText)
        return trueName;
    if (name == names.falseText)
        return falseName;
    if (name == names.nullText)
        return nullName;
    if (name == names.selfText)
        return selfName;
    return plainName;
}

std::int32_t classifySource(const skText& name)
{
    // Only the first character is tested: "@count" is indirect, but "a@b" is classified as a plain
    // name.
    return name.at(0) == '@' ? indirectName : classify(name);
}

// Constant-initialised: reading it costs no guard.
const skText noAttributeText;

// The shared empty text passed wherever no attribute applies; callers test it with
// attribute.empty().
const skText& noAttribute()
{
    return noAttributeText;
}

}  // namespace

// Hands out argument lists from a stack kept by the evaluator, one list per
// level of nested calls, and clears them on the way back, so calls allocate
// nothing once the stack is as deep as the calls go.
class skEvaluator::ArgumentList {
public:
    // The stack grows only when the depth equals its size. For example, a first call pushes list
    // 0, a call nested in its arguments pushes list 1, and after both return the next call reuses
    // list 0.
    explicit ArgumentList(skEvaluator& evaluator) : evaluator_(evaluator)
    {
        std::vector<std::unique_ptr<skValist>>& lists = evaluator.argumentLists_;
        if (evaluator.argumentDepth_ == lists.size())
            lists.push_back(std::make_unique<skValist>(4));
        list_ = lists[evaluator.argumentDepth_++].get();
    }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;
    // Cleared on the way out, so the next call at this depth finds an empty list. list_ points at
    // the skValist a unique_ptr owns, so it stays valid when a nested call grows the vector.
    ~ArgumentList()
    {
        list_->clear();
        --evaluator_.argumentDepth_;
    }

    skValist& operator*() const noexcept { return *list_; }

private:
    skEvaluator& evaluator_;
    skValist* list_;
};

// An Object value holding a null pointer maps to nullObject_, so scripts can call and read through
// null; numbers, texts and other kinds give null.
skObject* skEvaluator::objectOf(const skValue& value) noexcept
{
    if (value.kind() != skValue::Kind::Object)
        return nullptr;
    skObject* const object = value.object();
    return object ? object : &nullObject_;
}

// ---- names

const skText& skEvaluator::resolveSlowly(skFrame& frame, const skText& name, std::int32_t& slot, skText& storage)
{
    // storage receives the text of an indirect name and the returned reference then points into
    // it, so storage must outlive every use of the result.
    if (slot == skAstUnresolved)
        slot = classifySource(name);
    if (slot == indirectName)
        storage = resolveIndirect(frame, name);
    return slot == indirectName ? storage : name;
}

// Each leading "@" replaces the name by the text of the value it names.
skText skEvaluator::resolveIndirect(skFrame& frame, const skText& name)
{
    // Counts the leading "@"s, interns the rest, then replaces the name once per level by the text
    // of its value. For example "@@a" with a holding "b" and b holding "c": levels is 2, the first
    // pass turns "a" into "b", the second turns "b" into "c".
    int levels = 0;
    while (name.at(levels) == '@')
        ++levels;
    skText resolved = skText::intern(name.c_str() + levels, name.length() - levels);
    for (int level = 0; level < levels; ++level) {
        // The name changes on every level, so each lookup starts with a fresh hint and miss marker
        // rather than the tree part's cache.
        std::int32_t hint = -1;
        std::uint64_t missedAt = 0;
        resolved = evaluateName(frame, resolved, classify(resolved), hint, missedAt, nullptr, noAttribute())
                       .asText()
                       .interned();
    }
    return resolved;
}

skValue skEvaluator::evaluateIdentifier(skFrame& frame, const skAstIdPart& part, const skAstNode* index,
                                        const skText& attribute)
{
    // The slot lives in the tree part, so the classification is written back and happens only once
    // per part.
    std::int32_t& slot = part.nameSlot;
    if (slot == skAstUnresolved)
        slot = classifySource(part.name());
    // Plain names hand over the part's own slot and missedLocalsAt, so the locals can reuse them
    // on the next evaluation; other classes get throwaway ones.
    if (isPlain(slot))
        return evaluateName(frame, part.name(), plainName, slot, part.missedLocalsAt, index, attribute);
    std::int32_t hint = -1;
    std::uint64_t missedAt = 0;
    if (slot != indirectName)
        return evaluateName(frame, part.name(), slot, hint, missedAt, index, attribute);
    // The resolved text is classified again, so "@x" with x holding "self" yields self.
    const skText name = resolveIndirect(frame, part.name());
    return evaluateName(frame, name, classify(name), hint, missedAt, index, attribute);
}

// Locals hide fields of self, and fields of self hide globals.
skValue skEvaluator::evaluateName(skFrame& frame, const skText& name, std::int32_t nameClass, std::int32_t& hint,
                                  std::uint64_t& missedAt, const skAstNode* index, const skText& attribute)
{
    // Reserved words return without touching locals, self or globals.
    switch (nameClass) {
    case trueName:
        return skValue(true);
    case falseName:
        return skValue(false);
    case nullName:
        return skValue(&nullObject_, false);
    case selfName:
        return applyIndexAndAttribute(frame, skValue(frame.self(), false), index, attribute);
    default:
        break;
    }
    // An empty name, such as an indirect name whose value has empty text, gives an empty value
    // rather than an error.
    if (name.empty())
        return skValue();
    // A local with no index or attribute is returned as it is, with no further work.
    if (const skValue* local = frame.locals().find(name, hint, missedAt)) {
        if (!index && attribute.empty())
            return *local;
        return applyIndexAndAttribute(frame, *local, index, attribute);
    }
    if (skObject* const self = frame.self()) {
        skValue field;
        // With an index the field is fetched without the attribute, and the attribute is then
        // applied to the element; a field self does not have falls through to the globals.
        if (index) {
            if (self->getField(name, noAttribute(), field))
                return getElementOf(frame, field, *index, attribute);
        } else if (self->getField(name, attribute, field)) {
            return field;
        }
    }
    if (const skValue* global = globals_.lookup(name))
        return applyIndexAndAttribute(frame, *global, index, attribute);
    // runtimeError returns when a debug hook lets execution go on, and the caller then gets an
    // empty value.
    runtimeError(frame, "Field " + name + " not found\n");
    return skValue();
}

skValue skEvaluator::applyIndexAndAttribute(skFrame& frame, const skValue& value, const skAstNode* index,
                                            const skText& attribute)
{
    // An index takes precedence; the attribute is then applied to the element inside getElementOf.
    if (index)
        return getElementOf(frame, value, *index, attribute);
    if (attribute.empty())
        return value;
    skValue field;
    skObject* const object = objectOf(value);
    // An attribute of the value itself is asked for under an empty field name.
    if (!object || !object->getField(skText(), attribute, field))
        runtimeError(frame, "Cannot get attribute " + attribute + "\n");
    return field;
}

// ---- elements and fields

skValue skEvaluator::getElementOf(skFrame& frame, const skValue& target, const skAstNode& index,
                                  const skText& attribute)
{
    // The target is checked before the index is evaluated, so a non-object target never runs the
    // index expression.
    skObject* const object = objectOf(target);
    if (!object) {
        runtimeError(frame, skText::fromStatic("Cannot get an array member from a non-object\n"));
        return skValue();
    }
    const skValue position = evaluate(frame, index);
    skValue element;
    if (!object->getElement(position, attribute, element))
        runtimeError(frame, skText::fromStatic("Cannot get an array member\n"));
    return element;
}

void skEvaluator::setElementOf(skFrame& frame, const skValue& target, const skAstNode& index,
                               const skText& attribute, const skValue& value)
{
    skObject* const object = objectOf(target);
    if (!object) {
        runtimeError(frame, skText::fromStatic("Cannot set an array member on a non-object\n"));
        return;
    }
    const skValue position = evaluate(frame, index);
    if (!object->setElement(position, attribute, value))
        runtimeError(frame, skText::fromStatic("Setting array member failed\n"));
}

// False when the object does not have the field; a target that is not an
// object raises the error and counts as handled.
bool skEvaluator::getFieldOf(skFrame& frame, const skValue& target, const skText& name, const skText& attribute,
                             skValue& field)
{
    // After the error the field is left empty.
    skObject* const object = objectOf(target);
    if (!object) {
        runtimeError(frame, "Cannot get field " + name + "  from a non-object\n");
        return true;
    }
    return object->getField(name, attribute, field);
}

// ---- chains

skValue skEvaluator::evaluateChain(skFrame& frame, const skAstIdChain& chain)
{
    // A multi-part chain is split into prefix and last part; a single call runs on self; a single
    // name goes through the local, field and global lookup.
    const skAstIdPart& first = *chain.first();
    if (chain.size() > 1)
        return evaluateLastPart(frame, evaluatePrefix(frame, chain), *chain.last(), chain.attribute());
    if (first.isCall())
        return callOn(frame, skValue(frame.self(), false), first, chain.attribute());
    return evaluateIdentifier(frame, first, first.index(), chain.attribute());
}

// Every part but the last, with no attribute.
skValue skEvaluator::evaluatePrefix(skFrame& frame, const skAstIdChain& chain)
{
    const skAstIdPart& first = *chain.first();
    skValue value = first.isCall() ? callOn(frame, skValue(frame.self(), false), first, noAttribute())
                                   : evaluateIdentifier(frame, first, first.index(), noAttribute());
    // The loop stops before the last part: for "a.b.c" it evaluates a, then b on a, and leaves c
    // to the caller; for two parts the loop body never runs.
    for (const skAstIdPart* part = first.next(); part != chain.last(); part = part->next())
        value = evaluatePrefixPart(frame, value, *part);
    return value;
}

skValue skEvaluator::evaluatePrefixPart(skFrame& frame, const skValue& target, const skAstIdPart& part)
{
    if (part.isCall())
        return callOn(frame, target, part, noAttribute());
    skText storage;
    const skText& name = resolveName(frame, part.name(), part.nameSlot, storage);
    skValue field;
    // handled is checked only when there is no index; with an index, getElementOf works on
    // whatever field holds.
    const bool handled = getFieldOf(frame, target, name, noAttribute(), field);
    if (part.index())
        return getElementOf(frame, field, *part.index(), noAttribute());
    if (!handled)
        runtimeError(frame, "Cannot get field " + name + "\n");
    return field;
}

skValue skEvaluator::evaluateLastPart(skFrame& frame, const skValue& target, const skAstIdPart& part,
                                      const skText& attribute)
{
    if (part.isCall())
        return callOn(frame, target, part, attribute);
    skText storage;
    const skText& name = resolveName(frame, part.name(), part.nameSlot, storage);
    skValue field;
    // With an index the field is fetched without the attribute and the attribute goes to the
    // element; either lookup failing ends in "Cannot get field".
    if (part.index()) {
        if (getFieldOf(frame, target, name, noAttribute(), field))
            return getElementOf(frame, field, *part.index(), attribute);
    } else if (getFieldOf(frame, target, name, attribute, field)) {
        return field;
    }
    runtimeError(frame, "Cannot get field " + name + "\n");
    return skValue();
}

// ---- method calls

skValue skEvaluator::callOn(skFrame& frame, const skValue& target, const skAstIdPart& part, const skText& attribute)
{
    skText storage;
    // Resolved before the object check, so the error names the resolved method.
    const skText& name = resolveName(frame, part.name(), part.nameSlot, storage);
    skObject* const object = objectOf(target);
    if (!object) {
        runtimeError(frame, "Cannot call Method " + name + " on a non-object\n");
        return skValue();
    }
    skValue result;
    // A known method skips callMethod and its argument list; callThroughObject answers false only
    // when the object has no method by that name.
    if (const skKnownMethod* known = knownMethodAt(part, *object)) {
        runKnownMethod(frame, *object, part, *known, result);
    } else if (!callThroughObject(frame, *object, part, name, result)) {
        runtimeError(frame, "Method " + name + " not found\n");
        return result;
    }
    // An index is applied to the result first, and the attribute then goes to the element.
    if (const skAstNode* index = part.index())
        return getElementOf(frame, result, *index, attribute);
    if (attribute.empty())
        return result;
    skValue field;
    if (skObject* const returned = objectOf(result))
        returned->getField(skText(), attribute, field);
    return field;
}

// What the object answered last time at this site, while that answer holds;
// a name built with "@" may differ from call to call and is always asked for.
const skKnownMethod* skEvaluator::knownMethodAt(const skAstIdPart& part, const skObject& object)
{
    // The cache holds one object per site, so a site called on two objects in turn asks each time;
    // a change of epoch makes every site's answer stale at once.
    const std::uint64_t epoch = skNodeObject::knownMethodEpoch();
    if (part.calledObject == &object && part.calledAt == epoch)
        return part.calledMethod;
    // Reserved and indirect names neither read a fresh answer nor overwrite the cache.
    if (!isPlain(part.nameSlot))
        return nullptr;
    part.calledObject = &object;
    part.calledAt = epoch;
    // A null answer is cached too, so an object with no known method is not asked again at this
    // site until the object or the epoch changes.
    part.calledMethod = object.knownMethod(part.name());
    return part.calledMethod;
}

bool skEvaluator::callThroughObject(skFrame& frame, skObject& object, const skAstIdPart& part, const skText& name,
                                    skValue& result)
{
    // Arguments are evaluated in order into the pooled list; a call inside an argument takes the
    // next list, and the guard releases each one on return or on a throw.
    const ArgumentList arguments(*this);
    for (const skAstNode* argument : *part.arguments())
        (*arguments).append(evaluate(frame, *argument));
    // Traced after the arguments, so calls made inside the arguments appear first.
    traceCall(frame, name);
    return object.callMethod(name, *arguments, result, frame.context());
}

// As callMethod would run the method, but each argument goes straight to its
// parameter in the new frame's locals, with no argument list between.
void skEvaluator::runKnownMethod(skFrame& frame, skObject& object, const skAstIdPart& part,
                                 const skKnownMethod& known, skValue& result)
{
    const skAstMethod& method = *known.tree;
    const skAstList* const parameters = method.parameters();
    // Extra arguments are still evaluated but not bound, and missing ones leave their parameters
    // unbound: method(a, b) called with three arguments drops the third; called with one, b stays
    // unbound.
    const int bound = parameters ? parameters->size() : 0;
    // Arguments are evaluated in the caller's frame before the guard is entered.
    skLocals locals;
    int position = 0;
    for (const skAstNode* argument : *part.arguments()) {
        const skValue value = evaluate(frame, *argument);
        if (position < bound)
            locals.bind((*parameters)[position]->as<skAstIdPart>()->name(), value);
        ++position;
    }
    traceCall(frame, part.name());
    // When the guard refuses the call, the body is skipped and result keeps what it held.
    const CallGuard guard(*this, frame.context());
    if (!guard.entered())
        return;
    // The callee frame writes into the caller's result, so a return in the body stores straight
    // into it; known.location is the location used in the callee's errors.
    skFrame callee(known.location, &object, locals, result, frame.context());
    executeList(callee, *method.body());
}

void skEvaluator::traceCall(skFrame& frame, const skText& name)
{
    if (tracing_)
        trace(frame.location() + ":" + skText::fromInt(frame.line() + 1) + ":" + name + "()\n");
}

// ---- assignment

// A name self refused before, while nothing that decides it has changed.
inline bool skEvaluator::refusedBefore(const skFrame& frame, const skAstIdPart& target)
{
    // refusedNode must be non-null, so a refusal recorded while self had no field node never skips
    // the offer to self.
    return target.refusedAt == skNode::shapeVersion() && target.refusedBy == frame.self() && target.refusedNode &&
           frame.selfFieldNode() == target.refusedNode;
}

void skEvaluator::assign(skFrame& frame, const skAstAssign& statement)
{
    const skAstIdChain& target = *statement.target();
    const skAstIdPart& last = *target.last();
    // Only a single-part plain name with no attribute takes the fast path; everything else goes to
    // assignGeneral.
    if (!target.single() || !isPlain(last.nameSlot) || !statement.attribute().empty()) {
        assignGeneral(frame, statement);
        return;
    }
    // The value is evaluated before the refusal check, so changes of shape made while evaluating
    // it are seen by the check.
    const skValue value = evaluate(frame, *statement.value());
    if (refusedBefore(frame, last))
        frame.locals().set(last.name(), value, last.nameSlot);
    else
        assignPlain(frame, last, value);
}

// The commonest assignment: a plain name, offered to self, else a local. A
// name that self refused because its node has no such child is not offered
// again while no node's children have changed.
void skEvaluator::assignPlain(skFrame& frame, const skAstIdPart& target, const skValue& value)
{
    skObject* const self = frame.self();
    if (self) {
        // A refusal records self, its field node and the shape version, which refusedBefore
        // compares against on later runs.
        if (self->setField(target.name(), noAttribute(), value))
            return;
        target.refusedBy = self;
        target.refusedNode = frame.selfFieldNode();
        target.refusedAt = skNode::shapeVersion();
    }
    frame.locals().set(target.name(), value, target.nameSlot);
}

void skEvaluator::assignGeneral(skFrame& frame, const skAstAssign& statement)
{
    // The value is evaluated before the target name is resolved, so an indirect target sees
    // changes the value expression made.
    const skValue value = evaluate(frame, *statement.value());
    const skAstIdChain& target = *statement.target();
    const skAstIdPart& last = *target.last();
    skText storage;
    const skText& name = resolveName(frame, last.name(), last.nameSlot, storage);
    if (target.size() > 1) {
        assignThroughChain(frame, target, name, statement.attribute(), value);
        return;
    }
    if (frame.self() && assignToSelf(frame, last, name, statement.attribute(), value))
        return;
    // Non-plain names use a throwaway hint, so the tree slot keeps its class instead of being
    // overwritten as a hint.
    if (isPlain(last.nameSlot)) {
        frame.locals().set(name, value, last.nameSlot);
    } else {
        std::int32_t hint = -1;
        frame.locals().set(name, value, hint);
    }
}

// A plain name is offered to self first; only a name self does not take
// becomes a local.
bool skEvaluator::assignToSelf(skFrame& frame, const skAstIdPart& part, const skText& name, const skText& attribute,
                               const skValue& value)
{
    skObject& self = *frame.self();
    // An indirect name is classified by its resolved text, so "@x" with x holding "self" assigns
    // to self itself.
    const std::int32_t nameClass = part.nameSlot == indirectName ? classify(name) : part.nameSlot;
    if (nameClass == selfName) {
        // "self[i] = v" sets the element on self; it counts as handled because setElementOf raises
        // its own errors.
        if (const skAstNode* index = part.index()) {
            setElementOf(frame, skValue(&self, false), *index, attribute, value);
            return true;
        }
        return self.setField(skText(), attribute, value);
    }
    // An indexed name's container is found through evaluateName (locals, fields of self, then
    // globals) and the element is set there; it never becomes a local.
    if (const skAstNode* index = part.index()) {
        std::int32_t hint = -1;
        std::uint64_t missedAt = 0;
        const skValue element = evaluateName(frame, name, isPlain(nameClass) ? plainName : nameClass, hint,
                                             missedAt, nullptr, noAttribute());
        setElementOf(frame, element, *index, attribute, value);
        return true;
    }
    // A failed attribute set is an error and never falls back to a local.
    if (!attribute.empty()) {
        if (!self.setField(name, attribute, value))
            runtimeError(frame, "Setting attribute " + attribute + " on " + name + " failed\n");
        return true;
    }
    // False here lets assignGeneral make the name a local.
    return self.setField(name, noAttribute(), value);
}

void skEvaluator::assignThroughChain(skFrame& frame, const skAstIdChain& target, const skText& name,
                                     const skText& attribute, const skValue& value)
{
    // The owner is every part but the last; with an index the field is fetched from it and the
    // element is set on that field.
    const skValue owner = evaluatePrefix(frame, target);
    if (const skAstNode* index = target.last()->index()) {
        skValue field;
        skObject* const object = objectOf(owner);
        if (!object)
            runtimeError(frame, "Cannot get field " + name + "  from a non-object\n");
        else if (!object->getField(name, noAttribute(), field))
            runtimeError(frame, "Cannot find field " + name + "\n");
        else
            setElementOf(frame, field, *index, attribute, value);
        return;
    }
    skObject* const object = objectOf(owner);
    if (!object) {
        runtimeError(frame, "Cannot set field " + name + " on a non-object\n");
        return;
    }
    object->setField(name, attribute, value);
}
