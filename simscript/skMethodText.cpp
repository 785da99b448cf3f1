/*
 * Splits a method text as a script file stores it into interned parameter names and a body, and
 * trims the leading lines of a text that hold only white space. split and source both slice the
 * text at its braces and pass the result through skDropBlankLines.
 */
#include "simscript/skMethodText.h"

#include <cctype>

namespace {

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Parameter names are separated by commas and white space; empty pieces drop out.
std::vector<skText> splitParameters(const char* chars, int length)
{
    std::vector<skText> names;
    int start = 0;
    // Runs to i == length so the final piece is flushed; for "a, b" the comma ends "a", the space
    // gives an empty piece, and the end gives "b".
    for (int i = 0; i <= length; ++i) {
        if (i < length && chars[i] != ',' && !isBlank(chars[i]))
            continue;
        if (i > start)
            names.push_back(skText::intern(chars + start, i - start));
        start = i + 1;
    }
    return names;
}

}  // namespace

skText skDropBlankLines(const skText& text)
{
    const char* const chars = text.c_str();
    int lineStart = 0;
    // Stops at the first non-blank character and keeps from the start of its line, so "\n  \n  x"
    // becomes "  x" with its indentation.
    for (int i = 0; i < text.length(); ++i) {
        if (chars[i] == '\n')
            lineStart = i + 1;
        else if (!isBlank(chars[i]))
            break;
    }
    return text.substr(lineStart);
}

bool skMethodText::split(const skText& text, skMethodText& method)
{
    const int open = text.indexOf('(');
    const int close = text.indexOf(')');
    const int brace = text.indexOf('{');
    // A ")" before the first "(" or a "{" before the first ")" makes the text a field.
    if (open < 0 || close < open || brace < close)
        return false;
    method.parameters = splitParameters(text.c_str() + open + 1, close - open - 1);
    method.body = skDropBlankLines(text.substr(brace + 1));
    return true;
}

skText skMethodText::source(const skText& text)
{
    const int open = text.indexOf('{');
    const int close = text.lastIndexOf('}');
    if (open < 0 || close <= open)
        return skText();
    return skDropBlankLines(text.substr(open + 1, close - open - 1));
}
