/*
 * Splits GLSL source into a flat token list and finds the position input and colour output by
 * matching fixed token patterns against it. It also blanks #version directives in place.
 * glslTokens must run first, because the name finders read only its tokens; whitespace and
 * comments therefore never affect a match.
 */
#include "gfx/GlslScan.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace gfx {
namespace {

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether `pattern` matches the tokens from `at`; "*" matches any one token.
bool matches(const std::vector<std::string>& tokens, std::size_t at, std::initializer_list<const char*> pattern)
{
    // The bounds check comes first, so a pattern longer than the remaining tokens fails and no
    // index past the end is ever read.
    if (at + pattern.size() > tokens.size())
        return false;
    std::size_t i = at;
    for (const char* expected : pattern) {
        if (std::string(expected) != "*" && tokens[i] != expected)
            return false;
        ++i;
    }
    return true;
}

bool isVectorType(const std::string& token)
{
    return token == "vec2" || token == "vec3" || token == "vec4";
}

} // namespace

std::vector<std::string> glslTokens(const std::string& glsl)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < glsl.size()) {
        const char c = glsl[i];
        if (glsl.compare(i, 2, "//") == 0) {
            // The newline is left for the whitespace branch. A line comment with no newline after
            // it ends the scan.
            i = glsl.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (glsl.compare(i, 2, "/*") == 0) {
            const std::size_t end = glsl.find("*/", i + 2);
            // An unterminated block comment swallows the rest of the source.
            i = end == std::string::npos ? glsl.size() : end + 2;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (isWordChar(c)) {
            const std::size_t start = i;
            while (i < glsl.size() && isWordChar(glsl[i]))
                ++i;
            tokens.push_back(glsl.substr(start, i - start));
        } else {
            // Every other character becomes its own one-character token, so "==" becomes two "="
            // tokens.
            tokens.emplace_back(1, c);
            ++i;
        }
    }
    return tokens;
}

std::string positionInputName(const std::vector<std::string>& tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Spacing is irrelevant, so "layout(location=0) in vec3 pos;" matches and gives "pos". A
        // declaration with an extra word before the type, such as a precision qualifier, shifts
        // the tokens and does not match.
        if (matches(tokens, i, {"layout", "(", "location", "=", "0", ")", "in", "*", "*", ";"}) &&
            isVectorType(tokens[i + 7]))
            return tokens[i + 8];
    }
    return {};
}

std::string colourOutputName(const std::vector<std::string>& tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!matches(tokens, i, {"out", "vec4", "*", ";"}))
            continue;
        const std::string& name = tokens[i + 2];
        bool readBack = false;
        // An out vec4 that is also declared as an in vec4 of the same name is a value passed to a
        // later stage, not the final colour, so it is skipped. The search covers every token
        // given, so the tokens of all stages must be passed together for this check to see them.
        for (std::size_t k = 0; k < tokens.size() && !readBack; ++k)
            readBack = matches(tokens, k, {"in", "vec4", "*", ";"}) && tokens[k + 2] == name;
        if (!readBack)
            return name;
    }
    return {};
}

void blankVersionLines(std::string& glsl)
{
    std::size_t lineStart = 0;
    while (lineStart < glsl.size()) {
        std::size_t lineEnd = glsl.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = glsl.size();
        std::size_t i = lineStart;
        while (i < lineEnd && (glsl[i] == ' ' || glsl[i] == '\t'))
            ++i;
        // A '#' counts only after nothing but spaces or tabs, and spaces or tabs may also separate
        // it from "version".
        if (i < lineEnd && glsl[i] == '#') {
            ++i;
            while (i < lineEnd && (glsl[i] == ' ' || glsl[i] == '\t'))
                ++i;
            if (glsl.compare(i, 7, "version") == 0)
                std::fill(glsl.begin() + std::ptrdiff_t(lineStart), glsl.begin() + std::ptrdiff_t(lineEnd), ' ');
        }
        // On the last line lineEnd is size(), so lineStart moves past the end and the loop stops.
        lineStart = lineEnd + 1;
    }
}

} // namespace gfx
