#include "simscript/skParserContext.h"

skParserContext::~skParserContext()
{
    deleteNodesOutside(nullptr);
}

void skParserContext::reset(const skText& source, const skText& location)
{
    deleteNodesOutside(nullptr);
    lexer.reset(source, location);
    result = nullptr;
    errors.clear();
}

bool skParserContext::fits(const skAstNode* node)
{
    if (node->height() <= skAstNode::maxHeight)
        return true;
    syntaxError();
    return false;
}

void skParserContext::syntaxError()
{
    recordError("Parse error");
}

void skParserContext::recordError(const char* message)
{
    errors.emplace_back(lexer.location(), lexer.line(), message, lexer.tokenText());
}

// A node that no other node adopted is the root of its own subtree: deleting
// exactly those roots deletes every node once. All adoption flags are read
// before anything is freed.
void skParserContext::deleteNodesOutside(const skAstNode* keep) noexcept
{
    std::erase_if(created_, [keep](const skAstNode* node) { return !node || node == keep || node->adopted(); });
    for (skAstNode* root : created_)
        delete root;
    created_.clear();
}
