/*
 * The whole file is read into memory and handed out as whitespace-separated tokens, tracking the
 * read position and where the last token started. The typed readers all go through readToken. Once
 * the text is used up, they yield an empty token, which reads as 0, 0.0, false or an empty name.
 */
#include "core/TokenReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// A folder (what an empty file name builds) opens as a stream on some systems and only fails on
// reading, so anything but a regular file counts as unopenable.
bool TokenReader::open(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    try {
        content_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        content_.clear();
        return false;
    }
    // The positions are reset only after a successful read, so reopening starts from the beginning
    // of the new text.
    position_ = 0;
    tokenStart_ = 0;
    return !file.bad();
}

void TokenReader::skipSpace() {
    while (position_ < content_.size() && isSpace(content_[position_])) ++position_;
}

bool TokenReader::atEnd() {
    skipSpace();
    return position_ >= content_.size();
}

bool TokenReader::next(std::string& token) {
    token.clear();
    if (atEnd()) return false;
    const std::size_t start = position_;
    tokenStart_ = start;
    while (position_ < content_.size() && !isSpace(content_[position_])) ++position_;
    const std::size_t length = position_ - start;
    // A longer token is cut to maxTokenLength_, but the position has already passed the whole run.
    // Its remainder is therefore not read as the next token.
    token.assign(content_, start, length < maxTokenLength_ ? length : maxTokenLength_);
    return true;
}

std::string TokenReader::readToken() {
    std::string token;
    next(token);
    return token;
}

int TokenReader::readInt() { return std::atoi(readToken().c_str()); }

float TokenReader::readFloat() { return static_cast<float>(std::atof(readToken().c_str())); }

// Only the exact uppercase TRUE counts; any other text, "true" included, reads as false.
bool TokenReader::readSwitch() { return readToken() == "TRUE"; }

Name32 TokenReader::readName() { return Name32(readToken()); }

int TokenReader::line() const {
    const auto upTo = content_.begin() + static_cast<std::ptrdiff_t>(std::min(tokenStart_, content_.size()));
    return 1 + static_cast<int>(std::count(content_.begin(), upTo, '\n'));
}
