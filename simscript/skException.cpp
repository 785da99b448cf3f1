/*
 * Builds the display texts of the error types: runtime and bounds errors join a location or module
 * with a line number, a tree-reader error shows location and message only, and a parse error joins
 * every collected error. Constructors move their texts into the members.
 */
#include "simscript/skException.h"

#include <utility>

skRuntimeException::skRuntimeException(skText location, int line, skText message)
    : location_(std::move(location)), line_(line), message_(std::move(message))
{
}

skText skRuntimeException::displayText() const
{
    return location_ + ":" + skText::fromInt(line_) + "-" + message_;
}

skParseException::skParseException(std::vector<skParseError> errors) : errors_(std::move(errors)) {}

skText skParseException::displayText() const
{
    skText all;
    // An empty list gives empty text.
    for (const skParseError& error : errors_)
        all = all + error.text() + "\n";
    return all;
}

skText skParseException::message() const
{
    return errors_.empty() ? skText() : errors_.front().message();
}

skTreeNodeReaderException::skTreeNodeReaderException(skText location, skText message, int line)
    : location_(std::move(location)), message_(std::move(message)), line_(line)
{
}

skText skTreeNodeReaderException::displayText() const
{
    // The stored line is not part of this text.
    return location_ + ":" + message_;
}

skBoundsException::skBoundsException(skText message, skText module, int line)
    : message_(std::move(message)), module_(std::move(module)), line_(line)
{
}

skText skBoundsException::displayText() const
{
    return module_ + ":" + skText::fromInt(line_) + message_;
}
