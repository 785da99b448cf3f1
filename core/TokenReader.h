#pragma once

#include <string>
#include <string_view>

#include "core/FixedName.h"

// Reads a data file as whitespace-separated tokens, the one convention every data file of a game
// follows: no comments, no quoting, case matters, numbers converted as atoi/atof do.
class TokenReader {
public:
    // A token keeps its first 63 characters; the rest of an over-long token is dropped rather than
    // read as a token of its own, so it cannot turn into a stray key.
    static constexpr std::size_t kMaxTokenLength = 63;

    explicit TokenReader(std::size_t maxTokenLength = kMaxTokenLength) : maxTokenLength_(maxTokenLength) {}

    // Reads the whole file; false when it cannot be opened.
    bool open(const std::string& path);

    // The next token, or false at the end of the file (token then empty).
    bool next(std::string& token);
    bool atEnd();

    // Value readers: at the end of the file they read as an empty token would (0, false, "").
    int readInt();
    float readFloat();
    bool readSwitch();  // true exactly for "TRUE"
    Name32 readName();
    std::string readToken();

    // The line (from 1) of the token read last, for messages that point into the file.
    int line() const;

private:
    void skipSpace();

    std::size_t maxTokenLength_;
    std::string content_;
    std::size_t position_ = 0;
    std::size_t tokenStart_ = 0;
};
