#pragma once

#include "simscript/skAstNode.h"
#include "simscript/skLexer.h"
#include "simscript/skParseError.h"

#include <utility>
#include <vector>

// Everything one parse works on. The generated parser reaches it only through
// its context argument, so parsers never share state.
class skParserContext {
public:
    skParserContext() = default;
    skParserContext(const skParserContext&) = delete;
    skParserContext& operator=(const skParserContext&) = delete;
    ~skParserContext();

    void reset(const skText& source, const skText& location);

    // Every node is registered so that a failed parse can delete them all.
    template <class T, class... Args> T* make(Args&&... args)
    {
        skAstNode*& slot = created_.emplace_back(nullptr);
        T* node = new T(std::forward<Args>(args)...);
        slot = node;
        return node;
    }
    // False, with a parse error recorded, when the node makes its tree higher
    // than a tree may be.
    bool fits(const skAstNode* node);

    // The first error of a parse only; the grammar has no error recovery, so
    // the parser stops there anyway.
    void syntaxError();
    void recordError(const char* message);

    // Deletes every node of this parse that is not in the tree of keep (which
    // may be null), and forgets them all.
    void deleteNodesOutside(const skAstNode* keep) noexcept;

    skLexer lexer;
    // Set when the start symbol is reduced.
    skAstNode* result = nullptr;
    std::vector<skParseError> errors;

private:
    std::vector<skAstNode*> created_;
};
