#pragma once

#include "simscript/skText.h"

#include <vector>

// The parts of a method text: a parameter list in parentheses followed by a
// body in braces, as a script file stores a method.
struct skMethodText {
    std::vector<skText> parameters;
    // From after the first "{" to the end, without its leading blank lines.
    skText body;

    // False when the text has no "(", then ")", then "{" (first occurrences):
    // it is then a field, not a method.
    static bool split(const skText& text, skMethodText& method);
    // The text from after its first "{" to before its last "}", without leading
    // blank lines; empty when either brace is missing.
    static skText source(const skText& text);
};

// The text without its leading lines that hold only white space.
skText skDropBlankLines(const skText& text);
