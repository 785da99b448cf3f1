#pragma once

#include <cstddef>
#include <string>

// The tokens of an X file's body, text or binary alike: names, numbers and the braces that open and
// close objects. Everything else (separators, strings, GUIDs, type keywords) is `Other`.
struct XToken {
    enum class Kind { Name, Number, Open, Close, Other, End, Bad };
    Kind kind = Kind::End;
    std::string text;    // a name's text, or a number's as written in a text file
    double number = 0.0;
};

class XTokenReader {
public:
    // `bytes` is the whole file; false (nothing to read) unless it has a text or binary header.
    explicit XTokenReader(const std::string& bytes);
    bool readable() const { return readable_; }
    XToken next();

private:
    XToken nextText();
    XToken nextBinary();
    XToken binaryNumbers(std::size_t width, bool floats);
    bool take(std::size_t count);
    unsigned word();
    unsigned dword();

    const std::string& bytes_;
    std::size_t at_ = 16;  // past the header
    bool readable_ = false;
    bool binary_ = false;
    std::size_t floatWidth_ = 4;
    // What remains of a binary number list, handed out one number at a time.
    std::size_t listLeft_ = 0;
    std::size_t listWidth_ = 4;
    bool listFloats_ = false;
};
