/*
 * Entries are chained in a fixed array of buckets chosen by hash. insert and lookup both pick the
 * bucket through hash and bucketOf, then compare names one by one inside it.
 */
#include "core/NameTable.h"

#include <limits>

std::int32_t NameTable::hash(std::string_view name) {
    std::uint32_t h = 0;  // unsigned arithmetic gives the two's-complement wrap without overflow
    // Each char passes through signed char first, so a byte above 127 adds a negative amount. For
    // example, "ab" gives 4*97 + 98 = 486.
    for (const char c : name) h = 4u * h + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    return static_cast<std::int32_t>(h);
}

int NameTable::bucketOf(std::int32_t hash) {
    // Negating this one value would overflow, so it is given no bucket rather than a wrong one.
    if (hash == std::numeric_limits<std::int32_t>::min()) return -1;
    return (hash >= 0 ? hash : -hash) % kBucketCount;
}

const NameTable::Entry* NameTable::find(std::string_view name, int bucket) const {
    for (const Entry& entry : buckets_[bucket]) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

bool NameTable::insert(std::string_view name, int value) {
    if (name.empty()) return false;
    const int bucket = bucketOf(hash(name));
    if (bucket < 0 || find(name, bucket)) return false;
    buckets_[bucket].push_back({std::string(name), value});
    return true;
}

int NameTable::lookup(std::string_view name) const {
    const int bucket = bucketOf(hash(name));
    if (bucket < 0) return missValue_;
    const Entry* entry = find(name, bucket);
    return entry ? entry->value : missValue_;
}

void NameTable::clear() {
    for (auto& bucket : buckets_) bucket.clear();
}
