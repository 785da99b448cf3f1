#pragma once

#include "simscript/skText.h"

// One syntax error found while parsing script code, with the token being read.
class skParseError {
public:
    skParseError(skText location, int line, skText message, skText tokenText);

    const skText& location() const noexcept { return location_; }
    int line() const noexcept { return line_; }
    const skText& message() const noexcept { return message_; }
    const skText& tokenText() const noexcept { return tokenText_; }

    // location:line:message near "token"
    skText text() const;

private:
    skText location_;
    int line_;
    skText message_;
    skText tokenText_;
};
