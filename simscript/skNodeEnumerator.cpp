/*
 * The enumerator holds the node it walks for its whole life and keeps a cursor on the next child
 * whose label equals the qualifier, or on any child when the qualifier is empty. The constructor
 * and reset seek from index 0, and next hands out a view of the child under the cursor before
 * seeking past it. Script calls of "next" and "reset" reach these two; every other name goes to
 * the base object.
 */
#include "simscript/skNodeEnumerator.h"

#include "simscript/skCallContext.h"
#include "simscript/skEvaluator.h"
#include "simscript/skNodeObject.h"

namespace {

struct EnumeratorNames {
    skText next = skText("next").interned();
    skText reset = skText("reset").interned();
};

const EnumeratorNames& names()
{
    static const EnumeratorNames all;
    return all;
}

}  // namespace

skNodeEnumerator::skNodeEnumerator(skNode* node, int depth, const skText& qualifier)
    : node_(node), depth_(depth), qualifier_(qualifier)
{
    if (node_)
        node_->hold();
    seekFrom(0);
}

skNodeEnumerator::~skNodeEnumerator()
{
    if (node_)
        skNode::release(node_);
}

bool skNodeEnumerator::matches(const skNode& child) const
{
    return qualifier_.empty() || child.label() == qualifier_;
}

void skNodeEnumerator::seekFrom(int index)
{
    cursor_ = index;
    // The child count is read again on each step, so the walk follows children added or deleted
    // between calls.
    while (node_ && cursor_ < node_->numChildren() && !matches(*node_->child(cursor_)))
        ++cursor_;
}

// Children made here have no location of their own: errors in their methods
// show a location that starts with ":".
bool skNodeEnumerator::next(skValue& value)
{
    if (!node_ || cursor_ >= node_->numChildren())
        return false;
    // The view holds the child without owning it, has an empty location and sits one level below
    // the walked node.
    value = skValue(new skNodeObject(skText(), node_->child(cursor_), false, depth_ + 1), true);
    seekFrom(cursor_ + 1);
    return true;
}

void skNodeEnumerator::reset()
{
    seekFrom(0);
}

bool skNodeEnumerator::callMethod(const skText& name, const skValist& arguments, skValue& result,
                                  skCallContext& context)
{
    if (name == names().next) {
        // An exhausted walk still succeeds, giving the evaluator's null object, so a script loop
        // ends by testing for null.
        if (!next(result))
            result = skValue(&context.evaluator().nullObject(), false);
        return true;
    }
    if (name == names().reset) {
        reset();
        return true;
    }
    return skObject::callMethod(name, arguments, result, context);
}
