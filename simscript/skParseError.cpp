/*
 * Keeps the parts of one parse error, moved in on construction, and joins them into a single line
 * with the line number written in decimal.
 */
#include "simscript/skParseError.h"

#include <utility>

skParseError::skParseError(skText location, int line, skText message, skText tokenText)
    : location_(std::move(location)), line_(line), message_(std::move(message)),
      tokenText_(std::move(tokenText))
{
}

skText skParseError::text() const
{
    return location_ + ":" + skText::fromInt(line_) + ":" + message_ + " near \"" + tokenText_ + "\"";
}
