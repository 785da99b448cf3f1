/*
 * Tests the script parser by rendering each tree it returns as one line of text and comparing that
 * text with tables of expected forms. dump first asks binaryName whether a node is a binary
 * operator, then handles literals, unary operators, chains and methods, and passes every other
 * kind on to dumpStatement. dumpList, dumpPart and dumpChain recurse back into dump for child
 * nodes. Parameterised suites cover expression precedence, method statements, error records and
 * limits on nesting depth. Separate tests check line numbers, interned names and parameter
 * replacement.
 */
#include "simscript/skParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Declared ahead because dumpList, dumpPart and dumpStatement all recurse into dump before its
// definition.
std::string dump(const skAstNode* node);

// The separator goes only between items, so an empty list gives "" and the items 1 and x with ", "
// give "1, x".
std::string dumpList(const skAstList* list, const char* separator)
{
    std::string text;
    for (const skAstNode* item : *list) {
        if (!text.empty())
            text += separator;
        text += dump(item);
    }
    return text;
}

// An empty statement list prints as "{}", which is how empty method, if, switch and loop bodies
// appear in the tables.
std::string dumpBlock(const skAstList* block)
{
    return "{" + dumpList(block, "; ") + "}";
}

// A call always prints its parentheses, even with no arguments, so "f()" stays distinct from the
// plain name "f". The index follows the call, giving "b(1, x)[2]".
std::string dumpPart(const skAstIdPart* part)
{
    std::string text = part->name().c_str();
    if (part->isCall())
        text += "(" + dumpList(part->arguments(), ", ") + ")";
    if (part->index())
        text += "[" + dump(part->index()) + "]";
    return text;
}

// Parts are joined with ".", and the attribute is written once after the whole chain, as in
// "a.b:size".
std::string dumpChain(const skAstIdChain* chain)
{
    std::string text;
    for (const skAstIdPart* part : *chain)
        text += (text.empty() ? "" : ".") + dumpPart(part);
    if (!chain->attribute().empty())
        text += std::string(":") + chain->attribute().c_str();
    return text;
}

// A null result tells dump that the node is not an skAstBinary. A binary kind missing from this
// switch would fall through to dumpStatement and print "?".
const char* binaryName(skAstKind kind)
{
    switch (kind) {
    case skAstKind::And: return "And";
    case skAstKind::Or: return "Or";
    case skAstKind::Less: return "Less";
    case skAstKind::Greater: return "Greater";
    case skAstKind::Equal: return "Equal";
    case skAstKind::NotEqual: return "NotEqual";
    case skAstKind::LessEqual: return "LessEqual";
    case skAstKind::GreaterEqual: return "GreaterEqual";
    case skAstKind::Plus: return "Plus";
    case skAstKind::Minus: return "Minus";
    case skAstKind::Concat: return "Concat";
    case skAstKind::Divide: return "Divide";
    case skAstKind::Multiply: return "Multiply";
    case skAstKind::Modulo: return "Modulo";
    default: return nullptr;
    }
}

// Unknown kinds print "?", so an unexpected node shows up as a text mismatch in the failing test.
std::string dumpStatement(const skAstNode* node)
{
    switch (node->kind()) {
    case skAstKind::If: {
        const auto* statement = node->as<skAstIf>();
        std::string text = "if(" + dump(statement->condition()) + ")" + dumpBlock(statement->thenBlock());
        if (statement->elseBlock())
            text += "else" + dumpBlock(statement->elseBlock());
        return text;
    }
    case skAstKind::While: {
        const auto* statement = node->as<skAstWhile>();
        return "while(" + dump(statement->condition()) + ")" + dumpBlock(statement->body());
    }
    case skAstKind::Return: {
        const auto* statement = node->as<skAstReturn>();
        // A bare "return;" has no value node and prints without parentheses.
        return statement->value() ? "return(" + dump(statement->value()) + ")" : "return";
    }
    case skAstKind::Assign: {
        const auto* statement = node->as<skAstAssign>();
        std::string target = dumpChain(statement->target());
        // The statement's own attribute is appended after the chain text, so "x:color = red"
        // prints as "assign(x:color, red)".
        if (!statement->attribute().empty())
            target += std::string(":") + statement->attribute().c_str();
        return "assign(" + target + ", " + dump(statement->value()) + ")";
    }
    case skAstKind::CallStatement: return "call(" + dumpChain(node->as<skAstCallStatement>()->call()) + ")";
    case skAstKind::Switch: {
        const auto* statement = node->as<skAstSwitch>();
        // The case list is closed with "}" before any default, so a default body prints after the
        // switch braces, as in "...}default{call(c())}".
        std::string text = "switch(" + dump(statement->selector()) + "){";
        for (const skAstNode* item : *statement->cases()) {
            const auto* choice = item->as<skAstCase>();
            text += "case(" + dump(choice->value()) + ")" + dumpBlock(choice->body());
        }
        text += "}";
        if (statement->defaultBody())
            text += "default" + dumpBlock(statement->defaultBody());
        return text;
    }
    case skAstKind::Foreach: {
        const auto* statement = node->as<skAstForeach>();
        std::string head = statement->variable().c_str();
        // With a qualifier, "for each v c in self" prints its head as "v c", with the qualifier
        // first.
        if (!statement->qualifier().empty())
            head = std::string(statement->qualifier().c_str()) + " " + head;
        return "foreach(" + head + " in " + dump(statement->collection()) + ")" + dumpBlock(statement->body());
    }
    case skAstKind::For: {
        const auto* statement = node->as<skAstFor>();
        std::string head = std::string(statement->variable().c_str()) + "=" + dump(statement->start()) + " to " +
                           dump(statement->end());
        // The step is optional. A negative literal step prints as a Negate node, for example "step
        // Negate(1)".
        if (statement->step())
            head += " step " + dump(statement->step());
        return "for(" + head + ")" + dumpBlock(statement->body());
    }
    case skAstKind::Break: return "break";
    case skAstKind::Empty: return "empty";
    default: return "?";
    }
}

// A readable one-line form of any tree: literals as written, operators as
// Kind(left, right), statements in a small lower-case notation.
std::string dump(const skAstNode* node)
{
    // The "%g" form keeps at most six significant digits, so the text fits in 32 bytes. The
    // trailing "f" marks floats, so 2.5 prints as "2.5f".
    char buffer[32];
    // Binary operators are tried first so that the switch below needs no case for each of them.
    if (const char* name = binaryName(node->kind())) {
        const auto* binary = node->as<skAstBinary>();
        return std::string(name) + "(" + dump(binary->left()) + ", " + dump(binary->right()) + ")";
    }
    switch (node->kind()) {
    case skAstKind::IntLiteral: return std::to_string(node->as<skAstIntLiteral>()->value());
    case skAstKind::FloatLiteral:
        std::snprintf(buffer, sizeof buffer, "%gf", node->as<skAstFloatLiteral>()->value());
        return buffer;
    case skAstKind::StringLiteral: return std::string("\"") + node->as<skAstStringLiteral>()->text().c_str() + "\"";
    case skAstKind::CharLiteral: return std::string("'") + node->as<skAstCharLiteral>()->value() + "'";
    case skAstKind::Not: return "Not(" + dump(node->as<skAstUnary>()->operand()) + ")";
    case skAstKind::Negate: return "Negate(" + dump(node->as<skAstUnary>()->operand()) + ")";
    case skAstKind::IdChain: return dumpChain(node->as<skAstIdChain>());
    case skAstKind::Method: {
        const auto* method = node->as<skAstMethod>();
        std::string text = "method";
        if (method->parameters())
            text += "(" + dumpList(method->parameters(), ",") + ")";
        return text + dumpBlock(method->body());
    }
    case skAstKind::IdPart: return dumpPart(node->as<skAstIdPart>());
    // Any kind not handled above is treated as a statement.
    default: return dumpStatement(node);
    }
}

struct ExpressionCase {
    const char* source;
    const char* tree;
};

class ParserExpressions : public testing::TestWithParam<ExpressionCase> {};

TEST_P(ParserExpressions, GroupsOperatorsByTheOperatorTable)
{
    skParser parser;
    // Every source in the table starts with "="; the error table shows that "1 + 2" without it is
    // refused as "Not a valid expression".
    const std::unique_ptr<skAstNode> tree = parser.parseExpression(GetParam().source, "expr");
    ASSERT_TRUE(tree) << GetParam().source;
    EXPECT_EQ(dump(tree.get()), GetParam().tree) << GetParam().source;
    // A successful parse must also leave the error list empty, not just return a tree.
    EXPECT_TRUE(parser.errors().empty());
}

// The expected trees fix the precedence. "#" binds looser than "+" while "&" binds tighter. "="
// groups to the right, "-" and "<" group to the left, and "not" binds tighter than "=".
// Parentheses leave no node of their own, so "(((1)))" prints as "1".
INSTANTIATE_TEST_SUITE_P(
    Table, ParserExpressions,
    testing::Values(
        ExpressionCase{"= 1 + 2 * 3", "Plus(1, Multiply(2, 3))"},
        ExpressionCase{"= not a = b", "Equal(Not(a), b)"},
        ExpressionCase{"= a - b - c", "Minus(Minus(a, b), c)"},
        ExpressionCase{"= a # b + c", "Concat(a, Plus(b, c))"},
        ExpressionCase{"= a & b + c", "Plus(Concat(a, b), c)"},
        ExpressionCase{"= a = b = c", "Equal(a, Equal(b, c))"},
        // "and" and "or" bind equally, left to right.
        ExpressionCase{"= a or b and c", "And(Or(a, b), c)"},
        ExpressionCase{"= a and b or c", "Or(And(a, b), c)"},
        ExpressionCase{"= a and b = c", "Equal(And(a, b), c)"},
        ExpressionCase{"= a < b != c gt d", "Greater(NotEqual(Less(a, b), c), d)"},
        ExpressionCase{"= a lt b le c ge d > e",
                       "Greater(GreaterEqual(LessEqual(Less(a, b), c), d), e)"},
        // The two-token forms extend to the right like "=".
        ExpressionCase{"= a <= b and c", "LessEqual(a, And(b, c))"},
        ExpressionCase{"= a and b <= c", "And(a, LessEqual(b, c))"},
        ExpressionCase{"= a >= b + c < d", "GreaterEqual(a, Less(Plus(b, c), d))"},
        ExpressionCase{"= a < b <= c", "LessEqual(Less(a, b), c)"},
        ExpressionCase{"= a <= b = c", "LessEqual(a, Equal(b, c))"},
        ExpressionCase{"= a le b and c", "And(LessEqual(a, b), c)"},
        ExpressionCase{"= -a * -b % c / d", "Divide(Modulo(Multiply(Negate(a), Negate(b)), c), d)"},
        ExpressionCase{"= -(a + b)", "Negate(Plus(a, b))"},
        ExpressionCase{"= - - 3", "Negate(Negate(3))"},
        ExpressionCase{"= not not x", "Not(Not(x))"},
        ExpressionCase{"= (((1)))", "1"},
        ExpressionCase{"= 'c' # \"s\" # 2.5 # 7", "Concat(Concat(Concat('c', \"s\"), 2.5f), 7)"},
        // Chains, calls, indexes and attributes.
        ExpressionCase{"= a.b(1, x)[2].c:attr", "a.b(1, x)[2].c:attr"},
        ExpressionCase{"= f() + g(h(1))[0]", "Plus(f(), g(h(1))[0])"},
        ExpressionCase{"= self:name", "self:name"},
        ExpressionCase{"= @v[i + 1]", "@v[Plus(i, 1)]"}));

struct MethodCase {
    const char* source;
    const char* tree;
};

class ParserMethods : public testing::TestWithParam<MethodCase> {};

TEST_P(ParserMethods, BuildsTheMethodTree)
{
    skParser parser;
    // The location string is only a label; the error tests below read it back from each error
    // record.
    const std::unique_ptr<skAstMethod> method = parser.parseMethod(GetParam().source, "obj:m");
    ASSERT_TRUE(method) << GetParam().source;
    EXPECT_EQ(dump(method.get()), GetParam().tree) << GetParam().source;
}

// The parameter list and braces are optional: bare statements form the method body directly. A
// leading "{" ends the method at once, so "{ x = 1; }" gives an empty method, and text after a
// closing brace is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, ParserMethods,
    testing::Values(
        MethodCase{"", "method{}"},
        MethodCase{"x = 1;", "method{assign(x, 1)}"},
        MethodCase{"() {}", "method{}"},
        MethodCase{"() { x = 1; }", "method{assign(x, 1)}"},
        MethodCase{"(a, b) { return a + b; }", "method(a,b){return(Plus(a, b))}"},
        MethodCase{"a.b[1].c = 2; a[i] = 3; x:color = red; a.b:size = 4;",
                   "method{assign(a.b[1].c, 2); assign(a[i], 3); assign(x:color, red); assign(a.b:size, 4)}"},
        MethodCase{"f(); a.b(1).c(2, 3); ;", "method{call(f()); call(a.b(1).c(2, 3)); empty}"},
        MethodCase{"if (a) { b(); } else { return; } if (c) {}",
                   "method{if(a){call(b())}else{return}; if(c){}}"},
        MethodCase{"while (i < 3) { i = i + 1; break; }", "method{while(Less(i, 3)){assign(i, Plus(i, 1)); break}}"},
        MethodCase{"switch (x) { case 1 { a(); } case \"b\" {} default { c(); } }",
                   "method{switch(x){case(1){call(a())}case(\"b\"){}}default{call(c())}}"},
        MethodCase{"switch (x) { }", "method{switch(x){}}"},
        MethodCase{"for each c in self { } for each v c in self.kids() { x = c; }",
                   "method{foreach(c in self){}; foreach(v c in self.kids()){assign(x, c)}}"},
        MethodCase{"for i = 0 to 3 { } for i = 3 to 0 step -1 { }",
                   "method{for(i=0 to 3){}; for(i=3 to 0 step Negate(1)){}}"},
        // The method ends where its statements cannot go on: the closing brace of a
        // method text and everything after it are ignored.
        MethodCase{"x = 1;\n}\nanything ( at all", "method{assign(x, 1)}"},
        MethodCase{"}", "method{}"}, MethodCase{"{ x = 1; }", "method{}"}));

TEST(Parser, NodesCarryTheLineOfTheirFirstToken)
{
    skParser parser;
    const std::unique_ptr<skAstMethod> method = parser.parseMethod("x = 1;\n\nreturn\n x;", "obj:m");
    ASSERT_TRUE(method);
    const skAstList& body = *method->body();
    ASSERT_EQ(body.size(), 2);
    EXPECT_EQ(body[0]->line(), 0);
    EXPECT_EQ(body[1]->line(), 2);
    EXPECT_EQ(body[1]->as<skAstReturn>()->value()->line(), 3);
    EXPECT_EQ(parser.parseMethod("", "obj:m")->line(), 0);
}

// A dotted chain broken over lines starts on the line of its first part, as a
// call, as an assignment target and as an operand.
TEST(Parser, ChainsCarryTheLineOfTheirFirstPart)
{
    skParser parser;
    const std::unique_ptr<skAstMethod> method =
        parser.parseMethod("a\n.b\n.f();\nc.\nd = 1;\nx = p\n.q;", "obj:m");
    ASSERT_TRUE(method);
    const skAstList& body = *method->body();
    ASSERT_EQ(body.size(), 3);
    EXPECT_EQ(body[0]->as<skAstCallStatement>()->call()->line(), 0);
    EXPECT_EQ(body[1]->as<skAstAssign>()->target()->line(), 3);
    EXPECT_EQ(body[2]->as<skAstAssign>()->value()->line(), 5);
}

TEST(Parser, NamesAreInternedAndUnresolved)
{
    skParser parser;
    const std::unique_ptr<skAstMethod> method = parser.parseMethod("count = count;", "obj:m");
    ASSERT_TRUE(method);
    const auto* assign = (*method->body())[0]->as<skAstAssign>();
    // last() gives the final part of each chain; here each chain has the single part "count".
    const skAstIdPart* target = assign->target()->last();
    const skAstIdPart* source = assign->value()->as<skAstIdChain>()->last();
    // Both occurrences of the name share one interned identity, which also matches interning
    // "count" separately.
    EXPECT_EQ(target->name().identity(), source->name().identity());
    EXPECT_EQ(target->name().identity(), skText("count").interned().identity());
    // The parser leaves name slots unresolved; it does not bind names to storage.
    EXPECT_EQ(target->nameSlot, skAstUnresolved);
}

TEST(Parser, SetParametersReplacesTheParameterList)
{
    skParser parser;
    const std::unique_ptr<skAstMethod> method = parser.parseMethod("(old) { }", "obj:m");
    ASSERT_TRUE(method);
    const skText names[] = {"dx", "dy"};
    // The new names replace "(old)" entirely rather than being added to it.
    method->setParameters(names);
    EXPECT_EQ(dump(method.get()), "method(dx,dy){}");
}

// The flag asExpression selects parseExpression over parseMethod. The token field holds the text
// of the token where the error was reported, and is empty where the cases reach the end of input
// or a character with no token.
struct ErrorCase {
    const char* source;
    bool asExpression;
    const char* message;
    int line;
    const char* token;
};

class ParserErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ParserErrors, RecordsOneErrorAndReturnsNothing)
{
    const ErrorCase& error = GetParam();
    skParser parser;
    const bool parsed = error.asExpression ? parser.parseExpression(error.source, "obj:m") != nullptr
                                           : parser.parseMethod(error.source, "obj:m") != nullptr;
    EXPECT_FALSE(parsed) << error.source;
    ASSERT_FALSE(parser.errors().empty()) << error.source;
    // Only the last record is checked, because one parse can record more than one error (see
    // WrongKindAfterSyntaxErrorRecordsBoth).
    const skParseError& record = parser.errors().back();
    EXPECT_STREQ(record.message().c_str(), error.message) << error.source;
    EXPECT_EQ(record.line(), error.line) << error.source;
    EXPECT_STREQ(record.tokenText().c_str(), error.token) << error.source;
    EXPECT_STREQ(record.location().c_str(), "obj:m");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParserErrors,
    testing::Values(
        ErrorCase{"x = ;", false, "Parse error", 0, ""},
        ErrorCase{"x = 1;\ny = 1 2;", false, "Parse error", 1, "2"},
        ErrorCase{"x = 1;\ny = \"a\nb\" name;", false, "Parse error", 1, "name"},
        ErrorCase{"if (a) { } else if (b) { }", false, "Parse error", 0, "if"},
        ErrorCase{"a.b;", false, "Parse error", 0, ""},
        ErrorCase{"a.b() = 1;", false, "Parse error", 0, ""},
        ErrorCase{"x = (1;", false, "Parse error", 0, ""},
        ErrorCase{"x = 1", false, "Parse error", 0, ""},
        ErrorCase{"for each in x { }", false, "Parse error", 0, "in"},
        ErrorCase{"x = a ! b;", false, "Parse error", 0, ""},
        ErrorCase{"x = a\xC3 ;", false, "Parse error", 0, ""},
        ErrorCase{"= 1 + 2", false, "Not a valid method definition", 0, ""},
        ErrorCase{"x = 1;", true, "Not a valid expression", 0, ""},
        ErrorCase{"1 + 2", true, "Not a valid expression", 0, "1"},
        ErrorCase{"= 1 +", true, "Parse error", 0, ""}));

TEST(Parser, WrongKindAfterSyntaxErrorRecordsBoth)
{
    skParser parser;
    // "= x }" is a syntax error as an expression and also the wrong kind for a method; both
    // records appear, the syntax error first.
    EXPECT_FALSE(parser.parseMethod("= x }", "obj:m"));
    ASSERT_EQ(parser.errors().size(), 2u);
    EXPECT_STREQ(parser.errors()[0].message().c_str(), "Parse error");
    EXPECT_STREQ(parser.errors()[1].message().c_str(), "Not a valid method definition");
}

TEST(Parser, EachParseStartsWithNoErrors)
{
    skParser parser;
    // The failed parse leaves an error behind, and the next parse on the same parser must clear
    // it.
    EXPECT_FALSE(parser.parseMethod("x = ;", "obj:m"));
    EXPECT_TRUE(parser.parseMethod("x = 1;", "obj:m"));
    EXPECT_TRUE(parser.errors().empty());
}

std::string repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// The tree height is bounded so that walking or deleting any tree the parser
// returns stays within a small native stack; the parser stack is bounded too.
struct NestingCase {
    // Held as std::string because the sources are built at run time by repeat and can reach
    // hundreds of thousands of characters.
    std::string source;
    bool asExpression;
    bool parses;
};

class ParserNesting : public testing::TestWithParam<NestingCase> {};

TEST_P(ParserNesting, BoundsTreeHeightAndStackDepth)
{
    const NestingCase& nesting = GetParam();
    skParser parser;
    const bool parsed = nesting.asExpression ? parser.parseExpression(nesting.source.c_str(), "deep") != nullptr
                                             : parser.parseMethod(nesting.source.c_str(), "deep") != nullptr;
    // Only the first 40 characters are shown so that a failure on the very long sources stays
    // readable.
    EXPECT_EQ(parsed, nesting.parses) << nesting.source.substr(0, 40);
    if (!nesting.parses) {
        // An over-deep source must be refused with exactly one plain "Parse error".
        ASSERT_EQ(parser.errors().size(), 1u);
        EXPECT_STREQ(parser.errors()[0].message().c_str(), "Parse error");
    }
}

// "not" k times over a name makes a tree of height k + 1.
const int heightLimit = skAstNode::maxHeight;

// Each limit is tested on both sides: heightLimit - 1 "not"s over "x" give height heightLimit and
// parse, while one more is refused. Parentheses add no node, so 5000 pairs parse while 20000 are
// refused. The 100000 flat statements parse because the length of a list does not add to the
// height.
INSTANTIATE_TEST_SUITE_P(
    Table, ParserNesting,
    testing::Values(NestingCase{"=" + repeat("not ", heightLimit - 1) + "x", true, true},
                    NestingCase{"=" + repeat("not ", heightLimit) + "x", true, false},
                    NestingCase{"=1" + repeat("+1", heightLimit), true, true},
                    NestingCase{"=1" + repeat("+1", heightLimit + 1), true, false},
                    NestingCase{"=" + repeat("(", 5000) + "x" + repeat(")", 5000), true, true},
                    NestingCase{"=" + repeat("(", 20000) + "x" + repeat(")", 20000), true, false},
                    NestingCase{"=" + repeat("f(", 3000) + repeat(")", 3000), true, false},
                    NestingCase{"=" + repeat("a[", 3000) + "0" + repeat("]", 3000), true, false},
                    NestingCase{"=" + repeat("a.", 20000) + "b", true, false},
                    NestingCase{repeat("if (a) { ", 100) + repeat("} ", 100), false, true},
                    NestingCase{repeat("if (a) { ", 5000) + repeat("} ", 5000), false, false},
                    NestingCase{repeat("while (a) { ", 800) + repeat("} ", 800), false, false},
                    NestingCase{repeat("x = 1; ", 100000), false, true}));

} // namespace
