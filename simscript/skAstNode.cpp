/*
 * Destructors and mutators of the parse-tree nodes: each node deletes the children it took through
 * own(), so deleting a root frees its whole tree, and the chain and parameter edits go through
 * own() so the adopted flag and height stay up to date.
 */
#include "simscript/skAstNode.h"

skAstList::~skAstList()
{
    clear();
}

void skAstList::append(skAstNode* item)
{
    // own() marks the item adopted and lifts the list's height above the item's.
    items_.push_back(own(item));
}

void skAstList::clear() noexcept
{
    for (skAstNode* item : items_)
        delete item;
    items_.clear();
}

skAstUnary::~skAstUnary()
{
    delete operand_;
}

skAstBinary::~skAstBinary()
{
    delete left_;
    delete right_;
}

skAstIdPart::~skAstIdPart()
{
    delete arguments_;
    delete index_;
}

// Iterative, so a long chain costs no stack.
skAstIdChain::~skAstIdChain()
{
    for (skAstIdPart* part = first_; part;) {
        // Read before the delete, which would leave part dangling.
        skAstIdPart* const next = part->next_;
        delete part;
        part = next;
    }
}

// Parts arrive right to left: the grammar builds a chain from its last part.
void skAstIdChain::prepend(skAstIdPart* part) noexcept
{
    part->next_ = first_;
    // Parts are not owned by one another, so the chain's height follows its tallest single part.
    first_ = own(part);
    ++size_;
    // Two or more parts are never a bare name.
    single_ = false;
    // The chain starts where its new first part does.
    setLine(part->line());
}

skAstIf::~skAstIf()
{
    delete condition_;
    delete thenBlock_;
    delete elseBlock_;
}

skAstWhile::~skAstWhile()
{
    delete condition_;
    delete body_;
}

skAstReturn::~skAstReturn()
{
    delete value_;
}

skAstAssign::~skAstAssign()
{
    delete target_;
    delete value_;
}

skAstCallStatement::~skAstCallStatement()
{
    delete call_;
}

skAstCase::~skAstCase()
{
    delete value_;
    delete body_;
}

skAstSwitch::~skAstSwitch()
{
    delete selector_;
    delete cases_;
    delete defaultBody_;
}

skAstForeach::~skAstForeach()
{
    delete collection_;
    delete body_;
}

skAstFor::~skAstFor()
{
    delete start_;
    delete end_;
    delete step_;
    delete body_;
}

skAstMethod::~skAstMethod()
{
    delete parameters_;
    delete body_;
}

void skAstMethod::setParameters(std::span<const skText> names)
{
    // An existing list is kept and emptied, which deletes its old parts.
    if (parameters_)
        parameters_->clear();
    else
        parameters_ = own(new skAstList(line()));
    for (const skText& name : names)
        parameters_->append(new skAstIdPart(line(), name.interned(), nullptr, nullptr));
}
