#pragma once

#include "simscript/skParseError.h"
#include "simscript/skText.h"

#include <vector>

// Errors raised by script code, its parser or a script file's format.
class skException {
public:
    virtual ~skException() = default;
    // The full text shown to whoever reports the error.
    virtual skText displayText() const = 0;
    virtual skText message() const = 0;
};

class skRuntimeException : public skException {
public:
    skRuntimeException(skText location, int line, skText message);

    // location:line-message
    skText displayText() const override;
    skText message() const override { return message_; }
    const skText& location() const noexcept { return location_; }
    int line() const noexcept { return line_; }

private:
    skText location_;
    int line_;
    skText message_;
};

class skParseException : public skException {
public:
    skParseException() = default;
    explicit skParseException(std::vector<skParseError> errors);

    void add(const skParseError& error) { errors_.push_back(error); }
    const std::vector<skParseError>& errors() const noexcept { return errors_; }

    // Every error's text, each followed by a line feed.
    skText displayText() const override;
    // The first error's message, empty when there is none.
    skText message() const override;

private:
    std::vector<skParseError> errors_;
};

class skTreeNodeReaderException : public skException {
public:
    // `line` counts from 1 in the text read; 0 when not known.
    skTreeNodeReaderException(skText location, skText message, int line = 0);

    // location:message
    skText displayText() const override;
    skText message() const override { return message_; }
    const skText& location() const noexcept { return location_; }
    int line() const noexcept { return line_; }

private:
    skText location_;
    skText message_;
    int line_;
};

// Misuse of a container index. Deliberately outside the skException family: script
// error handlers that catch skException must not swallow it.
class skBoundsException {
public:
    skBoundsException(skText message, skText module, int line);

    // module:line immediately followed by the message
    skText displayText() const;
    const skText& message() const noexcept { return message_; }
    const skText& module() const noexcept { return module_; }
    int line() const noexcept { return line_; }

private:
    skText message_;
    skText module_;
    int line_;
};
