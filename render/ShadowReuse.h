#pragma once

#include <cstddef>
#include <cstdint>

// A running hash (FNV-1a) of everything that shapes the frame's shadows: the sun's view, the switches,
// and each caster's placement and pose as its owner describes them.
class ShadowFingerprint {
public:
    void addBytes(const void* bytes, std::size_t count);
    template <typename T>
    void add(const T& value) {
        addBytes(&value, sizeof value);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// What the shadow targets hold. The shadow pass draws them again only when the fingerprint of the frame
// differs from the one they were drawn with; a level load makes them forget, since its casters are new.
class ShadowReuse {
public:
    // True when the targets already hold the shadows of `fingerprint`. Otherwise remembers it as the
    // one about to be drawn and returns false.
    bool holds(std::uint64_t fingerprint);
    void forget() { held_ = false; }

private:
    bool held_ = false;
    std::uint64_t fingerprint_ = 0;
};
