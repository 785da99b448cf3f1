#include "simscript/skNode.h"

skNode::~skNode()
{
    if (children_)
        children_->clearAndDestroy();
}

void skNode::release(skNode* node) noexcept
{
    if (--node->holders_ == 0 && node->orphaned_)
        delete node;
}

void skNode::dispose(skNode* node) noexcept
{
    if (node->holders_ > 0)
        node->orphaned_ = true;
    else
        delete node;
}

skNode* skNode::child(int index) const
{
    // Without a list, answer exactly as an empty list does.
    static const skAlist<skNode> noChildren;
    return children_ ? (*children_)[index] : noChildren[index];
}

skNode* skNode::findChild(const skText& label) const
{
    for (int i = 0; i < numChildren(); ++i) {
        skNode* candidate = (*children_)[i];
        if (candidate->label_ == label)
            return candidate;
    }
    return nullptr;
}

skNode* skNode::addChild(std::unique_ptr<skNode> child)
{
    if (!children_)
        children_ = std::make_unique<ChildList>();
    skNode* added = child.get();
    children_->append(added);
    child.release();
    return added;
}

void skNode::deleteChildren()
{
    if (children_)
        children_->clearAndDestroy();
}

std::unique_ptr<skNode> skNode::copy() const
{
    auto duplicate = std::make_unique<skNode>(label_);
    duplicate->text_ = text_;
    if (children_) {
        duplicate->children_ = std::make_unique<ChildList>(children_->entries());
        for (int i = 0; i < children_->entries(); ++i)
            duplicate->addChild((*children_)[i]->copy());
    }
    return duplicate;
}

bool skNode::equals(const skNode& other) const
{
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
