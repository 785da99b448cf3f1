/*
 * Splits an X file's body into the few token kinds the outline reads, from the text or binary
 * encoding. The constructor reads the 16-byte header: "xof " first, the format at offset 8, and
 * "0064" at offset 12 meaning 8-byte floats, anything else 4. Text reading skips whitespace and #
 * or // comments, turns braces into Open and Close, separators and quoted strings into Other, and
 * any other run of characters into a Number or a Name. Binary reading follows 2-byte token codes,
 * hands the numbers of a list out one per call, and returns Bad when a length runs past the end or
 * a code is unknown.
 */
#include "models/XFileTokens.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Binary token numbers of the X format.
enum : unsigned {
    kName = 0x01, kString = 0x02, kInteger = 0x03, kGuid = 0x05, kIntegerList = 0x06, kFloatList = 0x07,
    kOpenBrace = 0x0a, kCloseBrace = 0x0b, kFirstPunctuation = 0x0c, kLastPunctuation = 0x14,
    kTemplate = 0x1f, kFirstKeyword = 0x28, kLastKeyword = 0x34,
};

bool isDelimiter(char c) {
    // A quote ends a word too, so a name written right against a string still splits from it.
    return std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == ';' || c == ',' || c == '"';
}

// Number only when strtod consumes the whole word: "1.5" gives 1.5, "1.5x" stays a Name. The text
// is kept either way so a number can serve as an object name.
XToken wordToken(std::string text) {
    XToken token;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    const bool number = !text.empty() && end == text.c_str() + text.size();
    token.kind = number ? XToken::Kind::Number : XToken::Kind::Name;
    token.number = number ? value : 0.0;
    token.text = std::move(text);
    return token;
}

XToken of(XToken::Kind kind) {
    XToken token;
    token.kind = kind;
    return token;
}

}  // namespace

XTokenReader::XTokenReader(const std::string& bytes) : bytes_(bytes) {
    if (bytes.size() < 16 || bytes.compare(0, 4, "xof ") != 0) return;
    const std::string format = bytes.substr(8, 4);
    binary_ = format == "bin ";
    readable_ = binary_ || format == "txt ";
    floatWidth_ = bytes.compare(12, 4, "0064") == 0 ? 8 : 4;
}

XToken XTokenReader::next() {
    if (!readable_) return of(XToken::Kind::End);
    return binary_ ? nextBinary() : nextText();
}

XToken XTokenReader::nextText() {
    for (;;) {
        while (at_ < bytes_.size() && std::isspace(static_cast<unsigned char>(bytes_[at_]))) ++at_;
        if (at_ >= bytes_.size()) return of(XToken::Kind::End);
        const char c = bytes_[at_];
        const bool comment = c == '#' || (c == '/' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '/');
        if (!comment) break;
        // Resumes at the newline itself, which the whitespace skip then passes; a comment on the
        // last line ends the input.
        at_ = bytes_.find('\n', at_);
        if (at_ == std::string::npos) at_ = bytes_.size();
    }
    const char c = bytes_[at_++];
    if (c == '{') return of(XToken::Kind::Open);
    if (c == '}') return of(XToken::Kind::Close);
    if (c == ';' || c == ',') return of(XToken::Kind::Other);
    if (c == '"') {
        const std::size_t close = bytes_.find('"', at_);
        // An unclosed string swallows the rest of the file.
        at_ = close == std::string::npos ? bytes_.size() : close + 1;
        return of(XToken::Kind::Other);
    }
    const std::size_t start = at_ - 1;
    while (at_ < bytes_.size() && !isDelimiter(bytes_[at_])) ++at_;
    return wordToken(bytes_.substr(start, at_ - start));
}

bool XTokenReader::take(std::size_t count) {
    // Compares against what remains rather than adding to the position, so a huge count read from
    // the file cannot overflow; the position moves only on success.
    if (bytes_.size() - at_ < count) return false;
    at_ += count;
    return true;
}

// Reads the 2 bytes just taken, so it must follow a successful take; dword does the same with 4.
unsigned XTokenReader::word() {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes_.data() + at_ - 2, 2);
    return value;
}

unsigned XTokenReader::dword() {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes_.data() + at_ - 4, 4);
    return value;
}

XToken XTokenReader::binaryNumbers(std::size_t width, bool floats) {
    if (!take(width)) return of(XToken::Kind::Bad);
    XToken token = of(XToken::Kind::Number);
    // Width 8 can only be a float list, since integer lists always use width 4.
    if (width == 8) {
        double value = 0.0;
        std::memcpy(&value, bytes_.data() + at_ - 8, 8);
        token.number = value;
    } else if (floats) {
        float value = 0.0f;
        std::memcpy(&value, bytes_.data() + at_ - 4, 4);
        token.number = value;
    } else {
        token.number = dword();
    }
    return token;
}

XToken XTokenReader::nextBinary() {
    // A pending list element is handed out before any new token code is read.
    if (listLeft_ > 0) {
        --listLeft_;
        return binaryNumbers(listWidth_, listFloats_);
    }
    if (at_ >= bytes_.size()) return of(XToken::Kind::End);
    if (!take(2)) return of(XToken::Kind::Bad);
    const unsigned token = word();
    switch (token) {
    case kName:
    case kString: {
        if (!take(4)) return of(XToken::Kind::Bad);
        const std::size_t length = dword();
        const std::size_t start = at_;
        if (!take(length)) return of(XToken::Kind::Bad);
        // A string is followed by a 2-byte terminator, taken here so it is not read as a token.
        if (token == kString) return take(2) ? of(XToken::Kind::Other) : of(XToken::Kind::Bad);
        XToken name = of(XToken::Kind::Name);
        name.text = bytes_.substr(start, length);
        return name;
    }
    case kInteger: return binaryNumbers(4, false);
    case kGuid: return take(16) ? of(XToken::Kind::Other) : of(XToken::Kind::Bad);
    case kIntegerList:
    case kFloatList: {
        if (!take(4)) return of(XToken::Kind::Bad);
        listLeft_ = dword();
        listFloats_ = token == kFloatList;
        listWidth_ = listFloats_ ? floatWidth_ : 4;
        // Refuses a list claiming more elements than the bytes hold before any is handed out: with
        // 10 bytes left and width 4, a count of 3 is Bad.
        if ((bytes_.size() - at_) / listWidth_ < listLeft_) return of(XToken::Kind::Bad);
        // Returns the list's first element, or the token after it when the list is empty.
        return next();
    }
    case kOpenBrace: return of(XToken::Kind::Open);
    case kCloseBrace: return of(XToken::Kind::Close);
    case kTemplate: {
        XToken name = of(XToken::Kind::Name);
        // Reported as a Name so the outline takes it as a type name.
        name.text = "template";
        return name;
    }
    default:
        // Punctuation and keyword codes are Other; every other code is Bad, since the stream
        // cannot be followed past it.
        if ((token >= kFirstPunctuation && token <= kLastPunctuation) || (token >= kFirstKeyword && token <= kLastKeyword)) {
            return of(XToken::Kind::Other);
        }
        return of(XToken::Kind::Bad);
    }
}
