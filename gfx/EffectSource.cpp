/*
 * Splits an effect source into GLSL text and technique descriptions. parseEffect scans the text,
 * skipping comments and counting lines, and tracks brace depth. Where the word technique starts at
 * depth zero, it hands the same text, offset and line to a TechniqueParser. That parser pulls
 * tokens from a Lexer and reads the technique, its passes and each pass's assignments, passing
 * state assignments on to passState. The parser's end offset lets parseEffect blank the block in
 * its copy of the text, keeping newlines, and resume after it. Any error ends the whole parse.
 */
#include "gfx/EffectSource.h"

#include <cctype>

namespace gfx {
namespace {

// Only letters and '_' may open a state name; parseAssignment uses this to reject keys such as "1"
// or "{".
bool isIdentifierStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isIdentifierChar(char c)
{
    // '.' counts as part of a word, so "1.5" or "a.b" lex as one token, and startsTechnique treats
    // it as part of a word when checking boundaries.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// line is the Lexer's line count at the token's start, counted from the line the Lexer was
// constructed with.
struct Token {
    std::string text;
    int line = 0;
};

// Tokens of a technique block: identifiers, numbers and single punctuation characters, with
// comments skipped.
class Lexer {
public:
    // text_ is a reference, so the string must outlive the Lexer. The start offset and line let
    // lexing begin in the middle of a file with correct line numbers.
    Lexer(const std::string& text, std::size_t position, int line) : text_(text), position_(position), line_(line) {}

    std::optional<Token> next()
    {
        skipSpaceAndComments();
        if (position_ >= text_.size())
            return std::nullopt;
        Token token;
        token.line = line_;
        const std::size_t start = position_;
        // A word may also open with '-', so "-1" is one token. Any other character is a
        // one-character token, so "compile vs_3_0 vsMain()" gives compile, vs_3_0, vsMain, ( and
        // ).
        if (isIdentifierChar(text_[position_]) || text_[position_] == '-') {
            ++position_;
            while (position_ < text_.size() && isIdentifierChar(text_[position_]))
                ++position_;
        } else {
            ++position_;
        }
        token.text = text_.substr(start, position_ - start);
        return token;
    }
    std::size_t position() const { return position_; }
    int line() const { return line_; }

private:
    void skipSpaceAndComments()
    {
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (c == '\n') {
                ++line_;
                ++position_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++position_;
            } else if (text_.compare(position_, 2, "//") == 0) {
                while (position_ < text_.size() && text_[position_] != '\n')
                    ++position_;
            } else if (text_.compare(position_, 2, "/*") == 0) {
                const std::size_t end = text_.find("*/", position_ + 2);
                const std::size_t stop = end == std::string::npos ? text_.size() : end + 2;
                for (; position_ < stop; ++position_)
                    line_ += text_[position_] == '\n';
            } else {
                return;
            }
        }
    }

    const std::string& text_;
    std::size_t position_;
    int line_;
};

class TechniqueParser {
public:
    TechniqueParser(const std::string& text, std::size_t position, int line) : lexer_(text, position, line) {}

    // The name is optional: the first token after "technique" is taken as the name unless it is
    // "{". The loop ends at "}" or at the end of the text, and a block with no pass is an error,
    // e.g. "technique T { }".
    std::optional<TechniqueDescription> parse(std::string& error)
    {
        TechniqueDescription technique;
        if (!expectWord("technique", error))
            return std::nullopt;
        std::optional<Token> token = lexer_.next();
        if (token && token->text != "{") {
            technique.name = token->text;
            token = lexer_.next();
        }
        if (!token || token->text != "{")
            return fail("'{' expected after the technique name", error);
        while ((token = lexer_.next()) && token->text != "}") {
            if (token->text != "pass")
                return fail("'pass' expected, found '" + token->text + "'", error);
            std::optional<PassDescription> pass = parsePass(error);
            if (!pass)
                return std::nullopt;
            technique.passes.push_back(std::move(*pass));
        }
        if (!token)
            return fail("the technique block is not closed", error);
        if (technique.passes.empty())
            return fail("technique " + technique.name + " has no passes", error);
        return technique;
    }
    // Valid after a successful parse: the offset just past the technique's closing '}'.
    std::size_t end() const { return lexer_.position(); }

private:
    // Returning nullopt_t lets callers with any optional return type write "return fail(...)". The
    // line reported is the lexer's current one: that of the last token read or, at the end of the
    // text, the last line.
    std::nullopt_t fail(const std::string& reason, std::string& error) const
    {
        error = "line " + std::to_string(lexer_.line()) + ": " + reason;
        return std::nullopt;
    }

    // Consumes one token even when it does not match, and reports a missing token the same way as
    // a wrong one.
    bool expectWord(const char* word, std::string& error)
    {
        const std::optional<Token> token = lexer_.next();
        if (token && token->text == word)
            return true;
        fail(std::string("'") + word + "' expected", error);
        return false;
    }

    // Assignments are read until the pass's "}". Both entry functions must have been assigned by
    // then, or the pass is rejected.
    std::optional<PassDescription> parsePass(std::string& error)
    {
        PassDescription pass;
        std::optional<Token> token = lexer_.next();
        if (token && token->text != "{") {
            pass.name = token->text;
            token = lexer_.next();
        }
        if (!token || token->text != "{")
            return fail("'{' expected after the pass name", error);
        while ((token = lexer_.next()) && token->text != "}") {
            if (!parseAssignment(token->text, pass, error))
                return std::nullopt;
        }
        if (!token)
            return fail("the pass block is not closed", error);
        if (pass.vertexEntry.empty() || pass.pixelEntry.empty())
            return fail("pass " + pass.name + " must name a VertexShader and a PixelShader", error);
        return pass;
    }

    bool parseAssignment(const std::string& key, PassDescription& pass, std::string& error)
    {
        // Tokens are never empty, so key[0] is always in range.
        if (!isIdentifierStart(key[0])) {
            fail("a state name expected, found '" + key + "'", error);
            return false;
        }
        if (!expectWord("=", error))
            return false;
        std::vector<std::string> words;
        std::optional<Token> token;
        // Value words run to ';'. Meeting '}' or the end of the text first, or an empty value, is
        // an error. For example, "SrcBlend = SrcAlpha;" gives words {SrcAlpha}.
        while ((token = lexer_.next()) && token->text != ";" && token->text != "}")
            words.push_back(token->text);
        if (!token || token->text != ";" || words.empty()) {
            fail("value and ';' expected after '" + key + " ='", error);
            return false;
        }
        // Entry names are stored without further checks, and a second assignment of the same
        // shader overwrites the first.
        if (key == "VertexShader" || key == "PixelShader") {
            (key == "VertexShader" ? pass.vertexEntry : pass.pixelEntry) = entryName(words);
            return true;
        }
        unsigned state = 0;
        std::uint32_t value = 0;
        if (!passState(key, words, state, value)) {
            fail("unknown pass state or value: " + key + " = " + words.front(), error);
            return false;
        }
        // States keep their order in the pass, and a repeated state is stored twice.
        pass.states.emplace_back(state, value);
        return true;
    }

    // "vsMain", or the function of "compile vs_3_0 vsMain()".
    static std::string entryName(const std::vector<std::string>& words)
    {
        // Starting at 1 skips a leading "(" that has no word before it. For "compile vs_3_0 vsMain
        // ( )", i = 3 finds "(" and returns vsMain. With no "(", the last word is the name.
        for (std::size_t i = 1; i < words.size(); ++i)
            if (words[i] == "(")
                return words[i - 1];
        return words.back();
    }

    Lexer lexer_;
};

// Matches only the whole word: "techniques", "my_technique" and "a.technique" are not technique
// starts.
bool startsTechnique(const std::string& text, std::size_t position)
{
    static const std::string keyword = "technique";
    if (text.compare(position, keyword.size(), keyword) != 0)
        return false;
    const bool boundaryBefore = position == 0 || !isIdentifierChar(text[position - 1]);
    const std::size_t after = position + keyword.size();
    return boundaryBefore && (after >= text.size() || !isIdentifierChar(text[after]));
}

// Newlines are kept, so the GLSL left behind has the same line numbers as the file.
void blankOut(std::string& text, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i)
        if (text[i] != '\n')
            text[i] = ' ';
}

} // namespace

// effect.glsl starts as a full copy, and only the technique blocks are blanked in it. Braces are
// counted so that a "technique" inside a function body or other block is not parsed.
std::optional<EffectDescription> parseEffect(const std::string& text, std::string& error)
{
    EffectDescription effect;
    effect.glsl = text;
    int depth = 0;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            // Jumps to the '\n', which the general step below then counts. With no newline left,
            // the comment ends the text.
            i = text.find('\n', i);
            if (i == std::string::npos)
                break;
            continue;
        }
        if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            for (; i < stop; ++i)
                line += text[i] == '\n';
            continue;
        }
        const char c = text[i];
        // The parser works on the original text, so blanking earlier blocks in effect.glsl does
        // not affect later ones.
        if (depth == 0 && startsTechnique(text, i)) {
            TechniqueParser parser(text, i, line);
            std::optional<TechniqueDescription> technique = parser.parse(error);
            if (!technique)
                return std::nullopt;
            effect.techniques.push_back(std::move(*technique));
            // The parser's line count is not read back, so the lines inside the block are counted
            // again here to keep line in step.
            for (std::size_t k = i; k < parser.end(); ++k)
                line += text[k] == '\n';
            blankOut(effect.glsl, i, parser.end());
            i = parser.end();
            continue;
        }
        depth += c == '{';
        depth -= c == '}';
        line += c == '\n';
        ++i;
    }
    // Valid GLSL with no technique block is still an error.
    if (effect.techniques.empty()) {
        error = "the effect has no technique";
        return std::nullopt;
    }
    return effect;
}

} // namespace gfx
