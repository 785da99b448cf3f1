/*
 * Implements a labelled tree node whose number values are formatted into text only on demand, and
 * whose child lookup is sped up by a 64-bit label mask and a record of the last hit. Any change of
 * shape bumps shapeVersion_ and marks the mask stale. Nodes still held by someone are not deleted
 * on disposal; they are orphaned until the last release. A parsed method tree is kept with the
 * source text it came from and answered only while the node still holds that exact text.
 */
#include "simscript/skNode.h"

#include <cmath>

skNode::~skNode()
{
    // Bumps the version as every structural change does, so the version searchChild stored with
    // its last hit no longer matches.
    ++shapeVersion_;
    if (children_)
        children_->clearAndDestroy();
}

void skNode::release(skNode* node) noexcept
{
    // Deletes only when the last holder lets go of a node that dispose has already orphaned.
    if (--node->holders_ == 0 && node->orphaned_)
        delete node;
}

void skNode::dispose(skNode* node) noexcept
{
    node->parent_ = nullptr;
    // A node still held is detached but kept alive; release deletes it later.
    if (node->holders_ > 0)
        node->orphaned_ = true;
    else
        delete node;
}

void skNode::setInt(int value) noexcept
{
    text_ = skText();
    // The text is left empty and built from the number only when asked for.
    pending_ = Pending::Int;
    number_.intValue = value;
}

void skNode::setFloat(float value)
{
    // NaN and fractional values become text at once; an integral value such as 3.0 is stored and
    // formatted later, while 2.5 is formatted now.
    if (std::isnan(value) || value != std::trunc(value)) {
        setText(skText::fromFloat(value));
        return;
    }
    text_ = skText();
    pending_ = Pending::Float;
    number_.floatValue = value;
}

void skNode::makeText() const
{
    // Runs on a const node, filling text_ and clearing pending_ from the stored number.
    text_ = pending_ == Pending::Int ? skText::fromInt(number_.intValue) : skText::fromFloat(number_.floatValue);
    pending_ = Pending::None;
}

// atoi of an integral "%f" text is the value itself while it fits an int.
int skNode::toInt() const
{
    if (pending_ == Pending::Int)
        return number_.intValue;
    // An integral float inside the int range converts directly, so 3.0 gives 3; larger values go
    // through the text conversion.
    if (pending_ == Pending::Float && number_.floatValue >= -2147483648.0f && number_.floatValue < 2147483648.0f)
        return int(number_.floatValue);
    return text().toInt();
}

// A "%d" text converts to the double of the int, rounded once to float.
float skNode::toFloat() const
{
    if (pending_ == Pending::Int)
        return float(number_.intValue);
    if (pending_ == Pending::Float)
        return number_.floatValue;
    return text_.toFloat();
}

skNode* skNode::child(int index) const
{
    // Without a list, answer exactly as an empty list does.
    static const skAlist<skNode> noChildren;
    return children_ ? (*children_)[index] : noChildren[index];
}

skNode* skNode::searchChild(const skText& label) const
{
    // Labels are interned: a name with no interned copy is nobody's label.
    if (!label.isInterned() && !label.empty()) {
        const skText known = label.knownInterned();
        return known.empty() ? nullptr : findChild(known);
    }
    // Each label maps to one bit of the mask; if no child sets the wanted bit, no child can carry
    // the label and the scan is skipped.
    if (!(labelMask() & labelBit(label)))
        return nullptr;
    const void* const wanted = label.identity();
    for (skNode* candidate : *children_) {
        if (candidate->label_.identity() == wanted) {
            // Records the hit with the current version so a later lookup of the same label can
            // reuse it while the shape is unchanged.
            lastFound_ = candidate;
            lastFoundLabel_ = wanted;
            lastFoundAt_ = shapeVersion_;
            return candidate;
        }
    }
    return nullptr;
}

std::shared_ptr<const skAstMethod> skNode::parsedMethod() const
{
    // Answers only while the node holds the very text body that was parsed; any new text makes the
    // stored tree stale.
    if (parsed_ && parsed_->source.identity() == text_.identity())
        return parsed_->tree;
    return nullptr;
}

void skNode::keepParsedMethod(const skText& source, std::shared_ptr<const skAstMethod> tree)
{
    // A source other than the current text is ignored, and a still-valid tree is not replaced.
    if (source.identity() != text_.identity() || parsedMethod())
        return;
    parsed_ = std::make_unique<ParsedMethod>(ParsedMethod{source, std::move(tree)});
}

void skNode::setLabel(const skText& label)
{
    label_ = label.interned();
    ++shapeVersion_;
    // Relabelling a child changes the parent's mask, so the parent recomputes it on its next
    // search.
    if (parent_)
        parent_->labelMaskValid_ = false;
}

std::uint64_t skNode::labelMask() const noexcept
{
    if (!labelMaskValid_) {
        labelMask_ = 0;
        for (const skNode* child : *children_)
            labelMask_ |= labelBit(child->label_);
        labelMaskValid_ = true;
    }
    return labelMask_;
}

skNode* skNode::addChild(std::unique_ptr<skNode> child)
{
    if (!children_)
        children_ = std::make_unique<ChildList>();
    child->parent_ = this;
    labelMaskValid_ = false;
    ++shapeVersion_;
    skNode* added = child.get();
    children_->append(added);
    // Ownership is given up only after append succeeds, so a failing append still deletes the
    // child.
    child.release();
    return added;
}

void skNode::deleteChildren()
{
    labelMaskValid_ = false;
    ++shapeVersion_;
    if (children_)
        children_->clearAndDestroy();
}

std::unique_ptr<skNode> skNode::copy() const
{
    // Copies the pending number along with the text so formatting stays deferred; the parsed tree,
    // holders and parent are not copied, and children are copied deeply.
    auto duplicate = std::make_unique<skNode>(label_);
    duplicate->text_ = text_;
    duplicate->pending_ = pending_;
    duplicate->number_ = number_;
    if (children_) {
        duplicate->children_ = std::make_unique<ChildList>(children_->entries());
        for (int i = 0; i < children_->entries(); ++i)
            duplicate->addChild((*children_)[i]->copy());
    }
    return duplicate;
}

bool skNode::equals(const skNode& other) const
{
    // Compares only shape, that is the children's labels position by position and recursively,
    // never texts or numbers; a node without a child list equals only another node without one.
    if (!children_ || !other.children_)
        return !children_ && !other.children_;
    if (children_->entries() != other.children_->entries())
        return false;
    for (int i = 0; i < children_->entries(); ++i) {
        const skNode& mine = *(*children_)[i];
        const skNode& theirs = *(*other.children_)[i];
        if (!(mine.label_ == theirs.label_) || !mine.equals(theirs))
            return false;
    }
    return true;
}
