// Feeds arbitrary bytes to the script lexer and to both parser entry points.
// Besides the sanitizers' checks it traps when a parse returns nothing without
// saying why, or when a returned tree is higher than the parser promises.

#include "simscript/skLexer.h"
#include "simscript/skParser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// __builtin_trap stops the run on the spot, which libFuzzer reports as a crash and saves the input
// that caused it.
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Declared ahead because below and heightOf call each other for every child.
int heightOf(const skAstNode* node);

// A present child counts one level above its own height and an absent one counts nothing. A leaf
// alone gets 0, and a Not over a leaf gets 0 + 1 = 1.
int below(const skAstNode* child)
{
    return child ? heightOf(child) + 1 : 0;
}

// An empty list has height 0; otherwise its height is its highest item plus one.
int heightOfList(const skAstList* list)
{
    int height = 0;
    for (const skAstNode* item : *list)
        height = std::max(height, below(item));
    return height;
}

// Recomputes the height by walking every child the node exposes.
int heightOf(const skAstNode* node)
{
    switch (node->kind()) {
    case skAstKind::List: return heightOfList(node->as<skAstList>());
    case skAstKind::Not:
    case skAstKind::Negate: return below(node->as<skAstUnary>()->operand());
    case skAstKind::IdPart: {
        const auto* part = node->as<skAstIdPart>();
        return std::max(below(part->arguments()), below(part->index()));
    }
    case skAstKind::IdChain: {
        int height = 0;
        for (const skAstIdPart* part : *node->as<skAstIdChain>())
            height = std::max(height, below(part));
        return height;
    }
    case skAstKind::If: {
        const auto* statement = node->as<skAstIf>();
        return std::max({below(statement->condition()), below(statement->thenBlock()), below(statement->elseBlock())});
    }
    case skAstKind::While: {
        const auto* statement = node->as<skAstWhile>();
        return std::max(below(statement->condition()), below(statement->body()));
    }
    case skAstKind::Return: return below(node->as<skAstReturn>()->value());
    case skAstKind::Assign: {
        const auto* statement = node->as<skAstAssign>();
        return std::max(below(statement->target()), below(statement->value()));
    }
    case skAstKind::CallStatement: return below(node->as<skAstCallStatement>()->call());
    case skAstKind::Case: {
        const auto* choice = node->as<skAstCase>();
        return std::max(below(choice->value()), below(choice->body()));
    }
    case skAstKind::Switch: {
        const auto* statement = node->as<skAstSwitch>();
        return std::max({below(statement->selector()), below(statement->cases()), below(statement->defaultBody())});
    }
    case skAstKind::Foreach: {
        const auto* statement = node->as<skAstForeach>();
        return std::max(below(statement->collection()), below(statement->body()));
    }
    case skAstKind::For: {
        const auto* statement = node->as<skAstFor>();
        return std::max({below(statement->start()), below(statement->end()), below(statement->step()),
                         below(statement->body())});
    }
    case skAstKind::Method: {
        const auto* method = node->as<skAstMethod>();
        return std::max(below(method->parameters()), below(method->body()));
    }
    case skAstKind::And:
    case skAstKind::Or:
    case skAstKind::Less:
    case skAstKind::Greater:
    case skAstKind::Equal:
    case skAstKind::Plus:
    case skAstKind::Minus:
    case skAstKind::Concat:
    case skAstKind::Divide:
    case skAstKind::Multiply:
    case skAstKind::Modulo:
    case skAstKind::NotEqual:
    case skAstKind::LessEqual:
    case skAstKind::GreaterEqual: {
        const auto* binary = node->as<skAstBinary>();
        return std::max(below(binary->left()), below(binary->right()));
    }
    // Any kind not listed is treated as a leaf of height 0, so a node kind with children that is
    // missing here will fail the stored-height check.
    default: return 0;
    }
}

void checkTree(const skAstNode* tree)
{
    const int height = heightOf(tree);
    // The node's own height() must equal the walked height, and neither may pass
    // skAstNode::maxHeight.
    require(height == tree->height());
    require(height <= skAstNode::maxHeight);
}

// Every token but the end consumes at least one character.
void lexAll(const skText& source)
{
    skLexer lexer;
    lexer.reset(source, "fuzz");
    skTokenValue value{};
    int line = 0;
    int tokens = 0;
    // next returns 0 at the end, and only the tokens before it are counted.
    while (lexer.next(value, line) != 0) {
        ++tokens;
        // With n characters, at most n tokens can come before the end, so passing n + 1 means the
        // lexer returned tokens without moving on.
        require(tokens <= source.length() + 1);
        // A token's reported line may not be negative or ahead of the line the lexer has reached.
        require(line >= 0 && line <= lexer.line());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Inputs over 1 MiB are skipped, which also keeps the size within the int that skText is built
    // from.
    if (size > 1 << 20)
        return 0;
    const skText source(reinterpret_cast<const char*>(data), static_cast<int>(size));
    lexAll(source);

    skParser parser;
    // A null result must come with a recorded error, and any tree that is returned must pass
    // checkTree.
    if (const auto method = parser.parseMethod(source, "fuzz"))
        checkTree(method.get());
    else
        require(!parser.errors().empty());

    // The expression entry point gets the same bytes with one '=' in front, so both parsers see
    // every input.
    const skText expression = skText("=") + source;
    if (const auto tree = parser.parseExpression(expression, "fuzz"))
        checkTree(tree.get());
    else
        require(!parser.errors().empty());
    return 0;
}
