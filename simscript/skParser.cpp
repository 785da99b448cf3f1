#include "simscript/skParser.h"

#include "simscript/skParserContext.h"

#include "skGrammar.hpp"

// The context holds the 4 KB token buffer; it is made on the first parse.
skParser::skParser() = default;

skParser::~skParser() = default;

std::unique_ptr<skAstMethod> skParser::parseMethod(const skText& source, const skText& location)
{
    run(source, location);
    skAstNode* const method = accept(true, "Not a valid method definition");
    return std::unique_ptr<skAstMethod>(method ? method->as<skAstMethod>() : nullptr);
}

std::unique_ptr<skAstNode> skParser::parseExpression(const skText& source, const skText& location)
{
    run(source, location);
    return std::unique_ptr<skAstNode>(accept(false, "Not a valid expression"));
}

const std::vector<skParseError>& skParser::errors() const noexcept
{
    static const std::vector<skParseError> none;
    return context_ ? context_->errors : none;
}

// The generated parser's own verdict is not used: a syntax error after the
// start symbol was reduced still leaves a complete result.
void skParser::run(const skText& source, const skText& location)
{
    if (!context_)
        context_ = std::make_unique<skParserContext>();
    context_->reset(source, location);
    skyyparse(context_.get());
}

skAstNode* skParser::accept(bool wantMethod, const char* wrongKindMessage)
{
    skAstNode* result = context_->result;
    if (result && (result->kind() == skAstKind::Method) != wantMethod) {
        context_->recordError(wrongKindMessage);
        result = nullptr;
    }
    context_->deleteNodesOutside(result);
    context_->result = nullptr;
    return result;
}
