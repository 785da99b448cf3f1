#pragma once

#include "simscript/skText.h"

#include <array>
#include <deque>
#include <string_view>
#include <unordered_map>

class skAstNode;
class skAstList;
class skAstIdChain;
class skAstIdPart;

// The value a token or a grammar symbol carries on the parser's stack. It stays
// trivially copyable so the stack can grow by plain copies: texts are pointers
// into the lexer, which keeps them alive until the next reset.
union skTokenValue {
    skAstNode* node;
    skAstList* list;
    skAstIdChain* chain;
    skAstIdPart* part;
    const skText* text;
    int integer;
    float real;
    char character;
};

// Splits one method body or expression into tokens. The token codes are the
// parser's (skGrammar.hpp); 0 is the end of input.
//
// Newlines are counted only between tokens: one inside a string or character
// literal does not advance the line, so every later line number is one lower.
class skLexer {
public:
    // Longest word, number or literal kept; the buffer also holds the NUL.
    static constexpr int maxTokenLength = 4094;

    void reset(const skText& source, const skText& location);
    // Reads the next token into value and returns its code; line receives the
    // line on which the token starts.
    int next(skTokenValue& value, int& line);

    int line() const noexcept { return line_; }
    const skText& location() const noexcept { return location_; }
    // The last word, number or literal read; empty after any other token.
    const char* tokenText() const noexcept { return tokenText_.data(); }

private:
    int read() noexcept;
    void pushBack(int c) noexcept;
    bool atEnd() const noexcept;
    bool store(int c) noexcept;
    int skipWhiteSpace(int& tokenLine) noexcept;

    int readWord(int first, skTokenValue& value);
    int readNumber(int first, skTokenValue& value) noexcept;
    int readQuoted(skTokenValue& value);
    int readString(int terminator, skTokenValue& value);
    int readEscaped() noexcept;
    const skText* keepLiteral();
    const skText* intern();

    skText source_;
    skText location_;
    const char* chars_ = "";
    int length_ = 0;
    int position_ = 0;
    int pushedBack_ = -1;
    int line_ = 0;
    std::array<char, maxTokenLength + 2> tokenText_{};
    int tokenLength_ = 0;
    // Identifier texts of this parse, by content; every one is interned.
    std::unordered_map<std::string_view, skText> names_;
    // String literals of this parse; a deque keeps their addresses stable.
    std::deque<skText> literals_;
};
