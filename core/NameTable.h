#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A name -> int dictionary with the engine's fixed hash and bucket rule. The rule is visible to games:
// a name that is already present keeps its first value, and a name whose hash is the most negative
// 32-bit value lands in no bucket, so it can be neither stored nor found.
class NameTable {
public:
    static constexpr int kBucketCount = 10009;

    explicit NameTable(int missValue) : missValue_(missValue), buckets_(kBucketCount) {}

    // h = 4h + c over the name's bytes taken as signed, in 32-bit two's complement.
    static std::int32_t hash(std::string_view name);
    // The bucket of a hash, or -1 for the one hash that has none.
    static int bucketOf(std::int32_t hash);

    // False for an empty name, a name already present, or a name with no bucket.
    bool insert(std::string_view name, int value);
    // The stored value, or the table's miss value.
    int lookup(std::string_view name) const;
    void clear();
    int missValue() const { return missValue_; }

private:
    struct Entry {
        std::string name;
        int value;
    };
    const Entry* find(std::string_view name, int bucket) const;

    int missValue_;
    std::vector<std::vector<Entry>> buckets_;
};
