/*
 * Tests the script lexer on its own. lexAll resets an skLexer on a source and pulls tokens with
 * next until it returns 0. It renders each token through describe and records the line the token
 * started on. Table cases compare the rendered token strings and the line lists. Standalone tests
 * cover a NUL inside the input, the text of the last token, sharing of identifier texts, and
 * cutting at skLexer::maxTokenLength.
 */
#include "simscript/skLexer.h"

#include "skGrammar.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Maps keyword and two-character operator tokens back to their source spelling. nullptr means the
// token is something else, which describe then prints as a character or a code.
const char* keywordText(int token)
{
    switch (token) {
    case SK_AND: return "and";
    case SK_BREAK: return "break";
    case SK_CASE: return "case";
    case SK_DEFAULT: return "default";
    case SK_EACH: return "each";
    case SK_ELSE: return "else";
    case SK_FOR: return "for";
    case SK_GE: return "ge";
    case SK_GT: return "gt";
    case SK_IF: return "if";
    case SK_IN: return "in";
    case SK_LE: return "le";
    case SK_LT: return "lt";
    case SK_NOT: return "not";
    case SK_OR: return "or";
    case SK_RETURN: return "return";
    case SK_STEP: return "step";
    case SK_SWITCH: return "switch";
    case SK_TO: return "to";
    case SK_WHILE: return "while";
    case SK_NOT_EQUAL: return "!=";
    default: return nullptr;
    }
}

// One token as "kind:value", keywords as their word, anything else as the
// character itself (or its code when it is not printable).
std::string describe(int token, const skTokenValue& value)
{
    // Big enough for "float:" plus %g output, which has at most six significant digits, a sign and
    // an exponent.
    char buffer[32];
    switch (token) {
    case SK_IDENTIFIER: return std::string("id:") + value.text->c_str();
    case SK_STRING: return std::string("str:") + value.text->c_str();
    // A chr token carries one character value rather than text, which is how 'a' and 'ab' come out
    // as chr:a and str:ab.
    case SK_CHARACTER: return std::string("chr:") + value.character;
    case SK_INTEGER: return "int:" + std::to_string(value.integer);
    case SK_FLOAT:
        // %g drops trailing zeros and the point, so 12. prints as float:12 and 1e3 as float:1000.
        std::snprintf(buffer, sizeof buffer, "float:%g", value.real);
        return buffer;
    }
    if (const char* keyword = keywordText(token))
        return keyword;
    // Printable ASCII except the blank prints as itself. Controls and bytes above 127 fall through
    // to the numeric form, so byte 0xC3 becomes #195.
    if (token > ' ' && token < 127)
        return std::string(1, static_cast<char>(token));
    return "#" + std::to_string(token);
}

// Rendered tokens joined by blanks, plus one starting line per token in the same order.
struct Lexed {
    std::string tokens;
    std::vector<int> lines;
};

Lexed lexAll(const skText& source)
{
    skLexer lexer;
    // The second argument names the source; none of the expected token strings here depend on it.
    lexer.reset(source, "test");
    Lexed lexed;
    // value is reused on every call, so describe must read it before the next call to next
    // overwrites it.
    skTokenValue value{};
    // next writes the line each token starts on into this variable, counting from 0.
    int line = 0;
    for (int token; (token = lexer.next(value, line)) != 0;) {
        // One blank separates tokens, with none before the first, so a source with no tokens
        // renders as empty text.
        if (!lexed.tokens.empty())
            lexed.tokens += ' ';
        lexed.tokens += describe(token, value);
        lexed.lines.push_back(line);
    }
    return lexed;
}

struct TokenCase {
    const char* source;
    const char* tokens;
};

class LexerTokens : public testing::TestWithParam<TokenCase> {};

TEST_P(LexerTokens, SplitsSourceIntoTokens)
{
    // The source is streamed into the failure message because the cases carry no names of their
    // own.
    EXPECT_EQ(lexAll(GetParam().source).tokens, GetParam().tokens) << "source: " << GetParam().source;
}

// <= lexes as two tokens because only ! pairs with =. 4294967297 is 2^32 + 1 and lexes as int:1,
// so the value keeps only its low 32 bits. In 3.14.15 the float stops at the second point. A quote
// pair around exactly one character gives chr, and around more or fewer characters it gives str.
INSTANTIATE_TEST_SUITE_P(
    Table, LexerTokens,
    testing::Values(
        // "!" only pairs with "=".
        TokenCase{"x!=y", "id:x != id:y"}, TokenCase{"!x", "! id:x"}, TokenCase{"! =", "! ="},
        TokenCase{"a<=b", "id:a < = id:b"},
        // Keywords are lower case and exact; other words are identifiers.
        TokenCase{"and break case default each else for ge gt if in le lt not or return step switch to while",
                  "and break case default each else for ge gt if in le lt not or return step switch to while"},
        TokenCase{"If WHILE andx forx iff", "id:If id:WHILE id:andx id:forx id:iff"},
        TokenCase{"$a @b _c x_1$@", "id:$a id:@b id:_c id:x_1$@"},
        // Quoted literals and their escapes.
        TokenCase{"'a'", "chr:a"}, TokenCase{"'ab'", "str:ab"}, TokenCase{"\"ab\"", "str:ab"},
        TokenCase{"'' \"\"", "str: str:"}, TokenCase{"\"\\q\"", "str:q"}, TokenCase{"'\\''", "chr:'"},
        TokenCase{"'\\n' '\\t'", "chr:\n chr:\t"}, TokenCase{"\"a\\\"b\\\\c\\nd\"", "str:a\"b\\c\nd"},
        TokenCase{"'it''s'", "str:it chr:s"}, TokenCase{"\"unterminated", "str:unterminated"},
        TokenCase{"'u", "str:u"}, TokenCase{"'", "str:"}, TokenCase{"\"\\", "str:"},
        // Numbers: digits first, never a sign or a point.
        TokenCase{"12", "int:12"}, TokenCase{"12.", "float:12"}, TokenCase{"1.5", "float:1.5"},
        TokenCase{"1e3 2E-2 1e 1e+", "float:1000 float:0.02 float:1 float:1"},
        TokenCase{"3.14.15", "float:3.14 . int:15"}, TokenCase{".5", ". int:5"}, TokenCase{"-3", "- int:3"},
        TokenCase{"1.5e3x", "float:1500 id:x"}, TokenCase{"7e2e", "float:700 id:e"},
        TokenCase{"4294967297", "int:1"},
        // Everything else is a token of its own, bytes above 127 included.
        TokenCase{"a.b(c)[d]:e # & % {}", "id:a . id:b ( id:c ) [ id:d ] : id:e # & % { }"},
        TokenCase{"\xC3\xA9", "#195 #169"}, TokenCase{"", ""}, TokenCase{" \t\r\n\v\f ", ""}));

TEST(Lexer, NulCharacterEndsTheInput)
{
    // The explicit length places a NUL inside the text. Lexing stops there, so c and d are never
    // seen.
    EXPECT_EQ(lexAll(skText("a b\0c d", 7)).tokens, "id:a id:b");
    EXPECT_EQ(lexAll(skText("a \0 c", 5)).tokens, "id:a");
}

struct LineCase {
    const char* source;
    std::vector<int> lines;
};

class LexerLines : public testing::TestWithParam<LineCase> {};

TEST_P(LexerLines, ReportsTheLineEachTokenStartsOn)
{
    EXPECT_EQ(lexAll(GetParam().source).lines, GetParam().lines) << "source: " << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LexerLines,
    testing::Values(LineCase{"a = 1;\n\nreturn a;", {0, 0, 0, 0, 2, 2, 2}}, LineCase{"\n\n  x\r\n y", {2, 3}},
                    // Newlines inside literals are not counted.
                    LineCase{"x = \"a\nb\";\ny", {0, 0, 0, 0, 1}}, LineCase{"'a\nb' \n y", {0, 1}},
                    LineCase{"'\n' \n y", {0, 1}}));

// tokenText gives the raw text of the last word, number or literal with the quotes removed. After
// a punctuation token such as ( it is empty.
TEST(Lexer, TokenTextHoldsTheLastWordNumberOrLiteral)
{
    skLexer lexer;
    lexer.reset("count 42 \"hi there\" ( ", "test");
    skTokenValue value{};
    int line = 0;
    std::vector<std::string> texts;
    while (lexer.next(value, line) != 0)
        texts.emplace_back(lexer.tokenText());
    EXPECT_EQ(texts, (std::vector<std::string>{"count", "42", "hi there", ""}));
}

// identity tells whether two texts share storage. Both name tokens must point at one interned
// text, while other gets a different one.
TEST(Lexer, EqualIdentifiersShareOneInternedText)
{
    skLexer lexer;
    lexer.reset("name other name", "test");
    skTokenValue first{}, other{}, again{};
    int line = 0;
    lexer.next(first, line);
    lexer.next(other, line);
    lexer.next(again, line);
    EXPECT_EQ(first.text->identity(), again.text->identity());
    EXPECT_NE(first.text->identity(), other.text->identity());
    EXPECT_TRUE(first.text->isInterned());
}

TEST(Lexer, LongWordIsCutAndItsRestStartsTheNextToken)
{
    // A word six characters over the limit should split into a full-length identifier and a second
    // one holding the last six characters.
    const std::string word(skLexer::maxTokenLength + 6, 'w');
    const Lexed lexed = lexAll(skText(word.c_str()));
    EXPECT_EQ(lexed.tokens, "id:" + word.substr(0, skLexer::maxTokenLength) + " id:wwwwww");
}

TEST(Lexer, LongStringDropsTheCharacterThatDoesNotFitAndEnds)
{
    // The first character beyond the limit is discarded; the quote after it then
    // opens a new literal that runs to the end.
    const std::string body(skLexer::maxTokenLength, 's');
    // X is the first character beyond the limit.
    const std::string source = "\"" + body + "X\" tail";
    // The second literal keeps its leading blank, since the blank lies inside the quote that the
    // lexer treats as opening.
    EXPECT_EQ(lexAll(skText(source.c_str())).tokens, "str:" + body + " str: tail");
}

TEST(Lexer, LongNumberIsCutAndItsRestStartsTheNextToken)
{
    // Two digits over the limit leave a last token of just 11. The two-entry line list shows the
    // cut made exactly two tokens.
    const std::string digits(skLexer::maxTokenLength + 2, '1');
    const Lexed lexed = lexAll(skText(digits.c_str()));
    EXPECT_EQ(lexed.lines.size(), 2u);
    EXPECT_EQ(lexed.tokens.substr(lexed.tokens.rfind(' ')), " int:11");
}

} // namespace
