#pragma once

#include "simscript/skAstNode.h"
#include "simscript/skParseError.h"
#include "simscript/skText.h"

#include <memory>
#include <vector>

class skParserContext;

// Turns a method body or an expression into a tree. A parse either returns a
// tree or leaves its reasons in errors(); it never throws for bad input.
//
// A method ends where its statements can no longer continue: the closing brace
// of a method text is reported as a syntax error, but the complete method before
// it is still returned and everything from the brace on is ignored.
class skParser {
public:
    skParser();
    skParser(const skParser&) = delete;
    skParser& operator=(const skParser&) = delete;
    ~skParser();

    std::unique_ptr<skAstMethod> parseMethod(const skText& source, const skText& location);
    // The text must start with "=".
    std::unique_ptr<skAstNode> parseExpression(const skText& source, const skText& location);

    // The errors of the last parse, in the order found.
    const std::vector<skParseError>& errors() const noexcept;

private:
    void run(const skText& source, const skText& location);
    // Hands the result over when it has the wanted kind; otherwise records
    // wrongKindMessage and deletes it.
    skAstNode* accept(bool wantMethod, const char* wrongKindMessage);

    std::unique_ptr<skParserContext> context_;
};
