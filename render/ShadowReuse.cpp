/*
 * Hashes shadow inputs and reports whether the shadow targets already hold a given hash.
 */
#include "render/ShadowReuse.h"

void ShadowFingerprint::addBytes(const void* bytes, std::size_t count) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        hash_ ^= byte[i];
        hash_ *= 1099511628211ull;
    }
}

bool ShadowReuse::holds(std::uint64_t fingerprint) {
    if (held_ && fingerprint_ == fingerprint) return true;
    // A miss records the fingerprint, so an unchanged next frame reuses the targets.
    held_ = true;
    fingerprint_ = fingerprint;
    return false;
}
