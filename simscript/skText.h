#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

// An immutable, reference-counted text. The empty text has no body; every
// other text shares one body among all its copies, so copying is a count bump.
// A body is never changed once it is shared: every operation that yields
// different characters builds a new body.
//
// Interned texts (see interned()) have one body per distinct content while any
// copy of it lives, so two interned texts are equal exactly when their bodies
// are the same pointer: hot lookups on names then never touch the characters.
// An interned body leaves the pool with its last copy, so the pool holds only
// names in use. The script runtime is single-threaded and so is the pool.
class skText {
public:
    // Characters follow the body in the same allocation unless notOwned is set.
    struct Body {
        const char* chars;
        std::uint32_t length;
        std::uint32_t references;
        std::uint16_t hash;
        bool notOwned;
        bool interned;
        // The bits of toFloat()'s answer once known (the characters never
        // change), else unknownNumber: numeric fields are read far more often
        // than written.
        std::uint32_t number;
    };
    // A signalling NaN, which no conversion to float ever yields.
    static constexpr std::uint32_t unknownNumber = 0x7f800001u;
    // No text grows beyond this many characters: a script that doubles a text
    // in a loop meets a clear error long before memory runs out, and lengths
    // and their sums stay far from the int range. Building a longer text throws
    // std::length_error.
    static constexpr int maxLength = 1 << 27;

    skText() noexcept = default;
    skText(const char* chars);  // NOLINT: implicit, texts are written as literals everywhere
    skText(const char* chars, int length);
    skText(const skText& other) noexcept : body_(other.body_) { retain(body_); }
    skText(skText&& other) noexcept : body_(other.body_) { other.body_ = nullptr; }
    ~skText() { release(body_); }
    // Retains the source before releasing the old body, so self-assignment is safe.
    skText& operator=(const skText& other) noexcept
    {
        retain(other.body_);
        release(body_);
        body_ = other.body_;
        return *this;
    }
    skText& operator=(skText&& other) noexcept
    {
        if (this != &other) {
            release(body_);
            body_ = other.body_;
            other.body_ = nullptr;
        }
        return *this;
    }

    // Characters are used in place and never released: for static data only.
    static skText fromStatic(const char* chars);
    static skText repeat(char c, int count);
    static skText fromInt(int value);
    static skText fromUnsigned(unsigned value);
    static skText fromFloat(float value);
    static skText fromChar(char c);
    static skText readAll(std::istream& in);

    int length() const noexcept { return body_ ? int(body_->length) : 0; }
    bool empty() const noexcept { return body_ == nullptr; }
    std::uint16_t hash() const noexcept { return body_ ? body_->hash : 0; }
    // 0 at or past the end (and before the start).
    char at(int position) const noexcept
    {
        return position >= 0 && position < length() ? body_->chars[position] : '\0';
    }
    char operator[](int position) const noexcept { return at(position); }
    const char* c_str() const noexcept { return body_ ? body_->chars : ""; }

    bool operator==(const skText& other) const noexcept
    {
        if (body_ == other.body_)
            return true;
        if (body_ && other.body_ && body_->interned && other.body_->interned)
            return false;
        return equalsSlow(other);
    }
    bool operator==(const char* other) const noexcept;
    bool equalsIgnoreCase(const skText& other) const noexcept;

    skText substr(int position, int count) const;
    skText substr(int position) const;
    int indexOf(char c) const noexcept;
    int lastIndexOf(char c) const noexcept;
    int indexOf(const skText& needle) const noexcept;
    skText replaceAll(const skText& from, const skText& to) const;
    skText trimLeadingSpace() const;

    int toInt() const noexcept;
    float toFloat() const noexcept;
    // C atof rules on characters, rounded to single precision afterwards (so
    // twice, like every text-to-float conversion of the runtime).
    static float parseFloat(const char* chars) noexcept;

    // The process-wide canonical copy of this text.
    skText interned() const;
    // The same for raw characters, allocating only when the text is new to the pool.
    static skText intern(const char* chars, int length);
    bool isInterned() const noexcept { return body_ && body_->interned; }
    // The interned copy when one lives, else the empty text, without adding to
    // the pool: a name that is not in the pool matches no interned name, so a
    // lookup by a name built at run time need not intern it.
    skText knownInterned() const noexcept;
    // Stable while any copy of the text lives; equal for all copies.
    const void* identity() const noexcept { return body_; }

    // left, middle and right in one allocation.
    static skText join(const skText& left, const char* middle, const skText& right);

    friend skText operator+(const skText& left, const skText& right);
    friend skText operator+(const char* left, const skText& right);
    friend skText operator+(const skText& left, const char* right);

private:
    explicit skText(Body* body) noexcept : body_(body) {}
    static void retain(Body* body) noexcept
    {
        if (body)
            ++body->references;
    }
    static void release(Body* body) noexcept
    {
        if (body && --body->references == 0)
            destroy(body);
    }
    static void destroy(Body* body) noexcept;
    static void forgetInterned(Body* body) noexcept;
    static Body* allocate(std::size_t length);
    static skText copyOf(const char* chars, std::size_t length);
    static skText adopt(Body* filled) noexcept;
    bool equalsSlow(const skText& other) const noexcept;
    static skText concat(const char* left, std::size_t leftLength, const char* right, std::size_t rightLength);

    Body* body_ = nullptr;

    friend class skInternPool;
};

std::ostream& operator<<(std::ostream& out, const skText& text);
