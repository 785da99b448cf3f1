#include "simscript/skLexer.h"

#include "skGrammar.hpp"

#include <cstdlib>
#include <cstring>

namespace {

// The C library's classification in the "C" locale, written out so that a
// locale set by the host cannot change what a script means.
bool isLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isWordStart(int c)
{
    return isLetter(c) || c == '$' || c == '@' || c == '_';
}

bool isWordChar(int c)
{
    return isWordStart(c) || isDigit(c);
}

struct Keyword {
    std::string_view word;
    int token;
};

constexpr Keyword keywords[] = {
    {"and", SK_AND},       {"break", SK_BREAK}, {"case", SK_CASE}, {"default", SK_DEFAULT},
    {"each", SK_EACH},     {"else", SK_ELSE},   {"for", SK_FOR},   {"ge", SK_GE},
    {"gt", SK_GT},         {"if", SK_IF},       {"in", SK_IN},     {"le", SK_LE},
    {"lt", SK_LT},         {"not", SK_NOT},     {"or", SK_OR},     {"return", SK_RETURN},
    {"step", SK_STEP},     {"switch", SK_SWITCH}, {"to", SK_TO},   {"while", SK_WHILE},
};

// The keyword's token, or 0 for any other word.
int keywordToken(std::string_view word)
{
    if (word.size() < 2 || word.size() > 7)
        return 0;
    for (const Keyword& keyword : keywords)
        if (keyword.word == word)
            return keyword.token;
    return 0;
}

// States of the number scanner; Reject ends the number.
enum class NumberState { Integer, Fraction, ExponentSign, ExponentDigits, Reject };

NumberState numberTransition(NumberState state, int c)
{
    switch (state) {
    case NumberState::Integer:
        if (isDigit(c))
            return NumberState::Integer;
        if (c == '.')
            return NumberState::Fraction;
        break;
    case NumberState::Fraction:
        if (isDigit(c))
            return NumberState::Fraction;
        break;
    case NumberState::ExponentSign:
        return isDigit(c) || c == '+' || c == '-' ? NumberState::ExponentDigits : NumberState::Reject;
    case NumberState::ExponentDigits:
        return isDigit(c) ? NumberState::ExponentDigits : NumberState::Reject;
    case NumberState::Reject:
        return NumberState::Reject;
    }
    return c == 'e' || c == 'E' ? NumberState::ExponentSign : NumberState::Reject;
}

} // namespace

void skLexer::reset(const skText& source, const skText& location)
{
    source_ = source;
    location_ = location;
    chars_ = source_.c_str();
    length_ = source_.length();
    position_ = 0;
    pushedBack_ = -1;
    line_ = 0;
    tokenLength_ = 0;
    tokenText_[0] = '\0';
    names_.clear();
    literals_.clear();
}

// Past the end every read gives NUL, so nothing ever reads beyond the text.
int skLexer::read() noexcept
{
    if (pushedBack_ >= 0) {
        const int c = pushedBack_;
        pushedBack_ = -1;
        return c;
    }
    if (position_ > length_)
        return 0;
    const int position = position_++;
    return position < length_ ? static_cast<unsigned char>(chars_[position]) : 0;
}

// The terminating NUL is read once; after that the input is over.
bool skLexer::atEnd() const noexcept
{
    return pushedBack_ < 0 && position_ > length_;
}

// Once the input is over there is nothing to push back: the NUL just read was
// the end itself.
void skLexer::pushBack(int c) noexcept
{
    if (!atEnd())
        pushedBack_ = c;
}

// False, storing nothing, when the token text is full.
bool skLexer::store(int c) noexcept
{
    if (tokenLength_ >= maxTokenLength)
        return false;
    tokenText_[tokenLength_++] = static_cast<char>(c);
    tokenText_[tokenLength_] = '\0';
    return true;
}

// The first character after the blanks, or -1 at the end of the input. Every
// blank moves the token's line to the current one, so a token's line is the
// line it starts on.
int skLexer::skipWhiteSpace(int& tokenLine) noexcept
{
    while (!atEnd()) {
        const int c = read();
        if (c == '\n')
            ++line_;
        if (!isBlank(c))
            return c;
        tokenLine = line_;
    }
    return -1;
}

int skLexer::next(skTokenValue& value, int& line)
{
    tokenLength_ = 0;
    tokenText_[0] = '\0';
    line = line_;
    const int c = skipWhiteSpace(line);
    if (c < 0)
        return 0;
    if (c == '!') {
        const int following = read();
        if (following == '=')
            return SK_NOT_EQUAL;
        pushBack(following);
        return c;
    }
    if (isWordStart(c))
        return readWord(c, value);
    if (c == '"')
        return readString('"', value);
    if (c == '\'')
        return readQuoted(value);
    if (isDigit(c))
        return readNumber(c, value);
    return c;
}

// A word longer than the token text is cut; its remainder starts the next token.
int skLexer::readWord(int first, skTokenValue& value)
{
    int c = first;
    do {
        store(c);
        c = read();
    } while (isWordChar(c) && tokenLength_ < maxTokenLength);
    pushBack(c);
    if (const int keyword = keywordToken({tokenText_.data(), static_cast<std::size_t>(tokenLength_)}))
        return keyword;
    value.text = intern();
    return SK_IDENTIFIER;
}

int skLexer::readNumber(int first, skTokenValue& value) noexcept
{
    NumberState state = NumberState::Integer;
    int c = first;
    for (;;) {
        store(c);
        c = read();
        const NumberState following = numberTransition(state, c);
        if (following == NumberState::Reject || tokenLength_ >= maxTokenLength)
            break;
        state = following;
    }
    pushBack(c);
    // Once past the integer part the scanner never returns to it.
    if (state != NumberState::Integer) {
        value.real = skText::parseFloat(tokenText_.data());
        return SK_FLOAT;
    }
    // What the C library's atoi does, without its undefined overflow.
    value.integer = static_cast<int>(std::strtol(tokenText_.data(), nullptr, 10));
    return SK_INTEGER;
}

// The character after a backslash: n and t stand for newline and tab, anything
// else for itself.
int skLexer::readEscaped() noexcept
{
    const int c = read();
    return c == 'n' ? '\n' : c == 't' ? '\t' : c;
}

// Reads up to the terminator or the end of the input. When the text is full,
// the character that does not fit is dropped and the literal ends there.
int skLexer::readString(int terminator, skTokenValue& value)
{
    while (!atEnd()) {
        int c = read();
        if (c == terminator)
            break;
        if (c == '\\')
            c = readEscaped();
        if (!store(c))
            break;
    }
    value.text = keepLiteral();
    return SK_STRING;
}

// One character between single quotes is a CHARACTER; anything longer is a
// string literal ending at a single quote.
int skLexer::readQuoted(skTokenValue& value)
{
    int c = read();
    if (c == '\'') {
        value.text = keepLiteral();
        return SK_STRING;
    }
    if (c == '\\')
        c = readEscaped();
    store(c);
    const int following = read();
    if (following == '\'') {
        value.character = static_cast<char>(c);
        return SK_CHARACTER;
    }
    pushBack(following);
    return readString('\'', value);
}

// Literal texts end at their first NUL, as every text read from the token text.
const skText* skLexer::keepLiteral()
{
    return &literals_.emplace_back(tokenText_.data());
}

const skText* skLexer::intern()
{
    const std::string_view word(tokenText_.data(), static_cast<std::size_t>(tokenLength_));
    auto found = names_.find(word);
    if (found == names_.end()) {
        skText name = skText(word.data(), tokenLength_).interned();
        const std::string_view key(name.c_str(), static_cast<std::size_t>(name.length()));
        found = names_.emplace(key, std::move(name)).first;
    }
    return &found->second;
}
