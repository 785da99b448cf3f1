#include "simscript/skText.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <iterator>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <strings.h>

namespace {

std::uint16_t hashOf(const char* chars, std::size_t length)
{
    std::uint16_t hash = 0;
    for (std::size_t i = 0; i < length; ++i)
        hash ^= std::uint16_t(std::int16_t(static_cast<signed char>(chars[i])));
    return hash;
}

char* inlineChars(skText::Body* body)
{
    return reinterpret_cast<char*>(body + 1);
}

}  // namespace

// Every body with its own characters comes from here, so this is where the
// length cap holds.
skText::Body* skText::allocate(std::size_t length)
{
    if (length > std::size_t(maxLength))
        throw std::length_error("text longer than " + std::to_string(maxLength) + " characters");
    void* memory = ::operator new(sizeof(Body) + length + 1);
    Body* body = static_cast<Body*>(memory);
    char* chars = inlineChars(body);
    chars[length] = '\0';
    *body = Body{chars, std::uint32_t(length), 1, 0, false, false, unknownNumber};
    return body;
}

skText skText::copyOf(const char* chars, std::size_t length)
{
    if (length == 0)
        return skText();
    Body* body = allocate(length);
    std::memcpy(inlineChars(body), chars, length);
    return adopt(body);
}

// Finishes a body whose characters were just written: hash once, hand to a handle.
skText skText::adopt(Body* filled) noexcept
{
    filled->hash = hashOf(filled->chars, filled->length);
    return skText(filled);
}

void skText::destroy(Body* body) noexcept
{
    if (body->interned)
        forgetInterned(body);
    ::operator delete(body);
}

skText::skText(const char* chars)
    : skText(chars, chars ? int(std::strlen(chars)) : 0)
{
}

skText::skText(const char* chars, int length)
{
    if (chars && length > 0)
        *this = copyOf(chars, std::size_t(length));
}

skText skText::fromStatic(const char* chars)
{
    if (!chars || !*chars)
        return skText();
    Body* body = static_cast<Body*>(::operator new(sizeof(Body)));
    const auto length = std::uint32_t(std::strlen(chars));
    *body = Body{chars, length, 1, 0, true, false, unknownNumber};
    return adopt(body);
}

skText skText::repeat(char c, int count)
{
    if (count <= 0)
        return skText();
    Body* body = allocate(std::size_t(count));
    std::memset(inlineChars(body), c, std::size_t(count));
    return adopt(body);
}

skText skText::fromInt(int value)
{
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return skText(buffer, int(end - buffer));
}

skText skText::fromUnsigned(unsigned value)
{
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return skText(buffer, int(end - buffer));
}

namespace {

// printf "%f" for the common case: a float times 10^6 is exact in a double (24
// + 14 significant bits), so rounding that product to an integer the way
// printf rounds (to nearest, ties to even) gives exactly printf's six decimals.
//
// Below 10^15 units the text has at most 15 digits, so reading it back takes
// the plain-decimal path of toFloat: units over 10^6 in a double, signed. That
// answer is handed out in reread, so the text need not be parsed again.
int formatFixedSix(float value, char* out, std::uint32_t& reread)
{
    const double scaled = double(value) * 1e6;
    if (!(std::fabs(scaled) < 9.0e18))
        return -1;
    const auto units = static_cast<std::uint64_t>(std::fabs(std::nearbyint(scaled)));
    if (units < 1000000000000000u) {
        const double magnitude = double(units) / 1e6;
        const float number = float(std::signbit(value) ? -magnitude : magnitude);
        std::memcpy(&reread, &number, sizeof reread);
    }
    char* p = out;
    if (std::signbit(value))
        *p++ = '-';
    p = std::to_chars(p, p + 24, units / 1000000).ptr;
    *p++ = '.';
    std::uint64_t fraction = units % 1000000;
    for (int digit = 5; digit >= 0; --digit) {
        p[digit] = char('0' + fraction % 10);
        fraction /= 10;
    }
    return int(p + 6 - out);
}

}  // namespace

skText skText::fromFloat(float value)
{
    // FLT_MAX in %f is 39 digits plus sign, point and six decimals.
    char buffer[64];
    std::uint32_t reread = unknownNumber;
    int length = formatFixedSix(value, buffer, reread);
    if (length < 0)
        length = std::snprintf(buffer, sizeof buffer, "%f", double(value));
    skText text(buffer, length);
    text.body_->number = reread;
    return text;
}

skText skText::fromChar(char c)
{
    return skText(&c, c == '\0' ? 0 : 1);
}

skText skText::readAll(std::istream& in)
{
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return copyOf(all.data(), all.size());
}

bool skText::equalsSlow(const skText& other) const noexcept
{
    if (body_ && other.body_) {
        return body_->hash == other.body_->hash && body_->length == other.body_->length
            && std::memcmp(body_->chars, other.body_->chars, body_->length) == 0;
    }
    return std::strcmp(c_str(), other.c_str()) == 0;
}

bool skText::operator==(const char* other) const noexcept
{
    return other && std::strcmp(c_str(), other) == 0;
}

bool skText::equalsIgnoreCase(const skText& other) const noexcept
{
    return strcasecmp(c_str(), other.c_str()) == 0;
}

skText skText::concat(const char* left, std::size_t leftLength, const char* right, std::size_t rightLength)
{
    const std::size_t length = leftLength + rightLength;
    if (length == 0)
        return skText();
    Body* body = allocate(length);
    std::memcpy(inlineChars(body), left, leftLength);
    std::memcpy(inlineChars(body) + leftLength, right, rightLength);
    return adopt(body);
}

// The hash is an exclusive-or over the characters, so the joined text's hash
// comes from the parts' without reading the characters again.
skText operator+(const skText& left, const skText& right)
{
    if (right.empty())
        return left;
    if (left.empty())
        return right;
    skText::Body* const body = skText::allocate(std::size_t(left.length()) + std::size_t(right.length()));
    std::memcpy(inlineChars(body), left.c_str(), std::size_t(left.length()));
    std::memcpy(inlineChars(body) + left.length(), right.c_str(), std::size_t(right.length()));
    body->hash = std::uint16_t(left.hash() ^ right.hash());
    return skText(body);
}

skText skText::join(const skText& left, const char* middle, const skText& right)
{
    const std::size_t leftLength = std::size_t(left.length());
    const std::size_t middleLength = std::strlen(middle);
    const std::size_t length = leftLength + middleLength + std::size_t(right.length());
    if (length == 0)
        return skText();
    Body* const body = allocate(length);
    char* out = inlineChars(body);
    std::memcpy(out, left.c_str(), leftLength);
    std::memcpy(out + leftLength, middle, middleLength);
    std::memcpy(out + leftLength + middleLength, right.c_str(), std::size_t(right.length()));
    return adopt(body);
}

skText operator+(const char* left, const skText& right)
{
    const std::size_t leftLength = left ? std::strlen(left) : 0;
    return skText::concat(left ? left : "", leftLength, right.c_str(), std::size_t(right.length()));
}

skText operator+(const skText& left, const char* right)
{
    const std::size_t rightLength = right ? std::strlen(right) : 0;
    return skText::concat(left.c_str(), std::size_t(left.length()), right ? right : "", rightLength);
}

// Unlike the unchecked original contract, a count reaching past the end is cut at
// the end rather than read out of bounds.
skText skText::substr(int position, int count) const
{
    if (position == 0 && count == length())
        return *this;
    if (position < 0 || position >= length() || count <= 0)
        return skText();
    const int available = length() - position;
    return skText(c_str() + position, count < available ? count : available);
}

skText skText::substr(int position) const
{
    return substr(position, length() - position);
}

int skText::indexOf(char c) const noexcept
{
    if (empty())
        return -1;
    const void* found = std::memchr(c_str(), c, std::size_t(length()));
    return found ? int(static_cast<const char*>(found) - c_str()) : -1;
}

int skText::lastIndexOf(char c) const noexcept
{
    for (int i = length() - 1; i >= 0; --i)
        if (body_->chars[i] == c)
            return i;
    return -1;
}

int skText::indexOf(const skText& needle) const noexcept
{
    if (empty())
        return -1;
    const std::string_view haystack(c_str(), std::size_t(length()));
    const auto found = haystack.find(std::string_view(needle.c_str(), std::size_t(needle.length())));
    return found == std::string_view::npos ? -1 : int(found);
}

skText skText::replaceAll(const skText& from, const skText& to) const
{
    if (empty() || from.empty() || indexOf(from) < 0)
        return *this;
    const std::string_view source(c_str(), std::size_t(length()));
    const std::string_view pattern(from.c_str(), std::size_t(from.length()));
    const std::string_view replacement(to.c_str(), std::size_t(to.length()));
    std::size_t occurrences = 0;
    for (auto found = source.find(pattern); found != std::string_view::npos;
         found = source.find(pattern, found + pattern.size()))
        ++occurrences;
    // The final length is known before anything is copied, so an oversized
    // result is refused without first being built.
    const std::size_t resultLength =
        source.size() - occurrences * pattern.size() + occurrences * replacement.size();
    if (resultLength == 0)
        return skText();
    Body* const body = allocate(resultLength);
    char* out = inlineChars(body);
    std::size_t start = 0;
    for (auto found = source.find(pattern); found != std::string_view::npos;
         found = source.find(pattern, start)) {
        out = std::copy(source.begin() + std::ptrdiff_t(start), source.begin() + std::ptrdiff_t(found), out);
        out = std::copy(replacement.begin(), replacement.end(), out);
        start = found + pattern.size();
    }
    std::copy(source.begin() + std::ptrdiff_t(start), source.end(), out);
    return adopt(body);
}

skText skText::trimLeadingSpace() const
{
    int first = 0;
    while (first < length() && std::isspace(static_cast<unsigned char>(body_->chars[first])))
        ++first;
    return first == 0 ? *this : substr(first);
}

// atoi rules, but a value beyond the int range saturates instead of being undefined.
int skText::toInt() const noexcept
{
    const long long value = std::strtoll(c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return int(value);
}

namespace {

// Plain decimals of at most 15 digits (what the runtime itself writes) are
// exact as an integer over a power of ten, and one division rounds that
// correctly: the same double strtod gives. Anything else takes strtod's path.
bool parsePlainDecimal(const char* chars, double& value)
{
    static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = chars;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') {
            mantissa = mantissa * 10 + std::uint64_t(*p - '0');
            ++digits;
            decimals += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || digits > 15 || *p == 'e' || *p == 'E' || (*p | 0x20) == 'x')
        return false;
    const double magnitude = double(mantissa) / powers[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

double parseDecimal(const char* chars)
{
    double value = 0.0;
    if (parsePlainDecimal(chars, value))
        return value;
    return std::strtod(chars, nullptr);
}

}  // namespace

// atof rules rounded to single precision.
float skText::toFloat() const noexcept
{
    if (!body_)
        return 0.0f;
    if (body_->number != unknownNumber) {
        float known;
        std::memcpy(&known, &body_->number, sizeof known);
        return known;
    }
    const float number = parseFloat(body_->chars);
    std::memcpy(&body_->number, &number, sizeof number);
    return number;
}

// A magnitude beyond the float range becomes infinite.
float skText::parseFloat(const char* chars) noexcept
{
    const double value = parseDecimal(chars);
    return value > FLT_MAX ? HUGE_VALF : value < -FLT_MAX ? -HUGE_VALF : float(value);
}

std::ostream& operator<<(std::ostream& out, const skText& text)
{
    return out.write(text.c_str(), text.length());
}
