#pragma once

#include "simscript/skText.h"
#include "simscript/skValue.h"

#include <memory>
#include <vector>

// Texts mapped to owned values in a fixed number of buckets chosen by the text
// hash. The table never rehashes: lookups are linear within a bucket, which
// stays cheap for the short lists of locals, globals and methods it serves.
// Interned keys compare by body pointer (see skText::interned).
template <class T>
class skTNameTable {
public:
    explicit skTNameTable(int bucketCount = 3) noexcept : bucketCount_(bucketCount > 0 ? bucketCount : 1) {}
    skTNameTable(const skTNameTable&) = delete;
    skTNameTable& operator=(const skTNameTable&) = delete;
    ~skTNameTable() { clear(); }

    // Takes ownership of value; an existing value under the key is deleted and replaced.
    void insert(const skText& key, T* value)
    {
        if (Entry* existing = find(key)) {
            if (existing->value != value) {
                delete existing->value;
                existing->value = value;
            }
            return;
        }
        if (!buckets_)
            buckets_ = std::make_unique<Bucket[]>(std::size_t(bucketCount_));
        bucketOf(key).push_back(Entry{key, value});
        ++count_;
    }

    T* lookup(const skText& key) const
    {
        const Entry* entry = find(key);
        return entry ? entry->value : nullptr;
    }

    // Deletes the entry and its value; false when the key is absent.
    bool remove(const skText& key)
    {
        if (!buckets_)
            return false;
        Bucket& bucket = bucketOf(key);
        for (auto entry = bucket.begin(); entry != bucket.end(); ++entry) {
            if (entry->key == key) {
                T* value = entry->value;
                bucket.erase(entry);
                --count_;
                delete value;
                return true;
            }
        }
        return false;
    }

    void clear()
    {
        if (!buckets_)
            return;
        for (int b = 0; b < bucketCount_; ++b) {
            Bucket taken;
            taken.swap(buckets_[b]);
            for (const Entry& entry : taken)
                delete entry.value;
        }
        count_ = 0;
    }

    int entries() const noexcept { return count_; }

    // Buckets in order, entries in insertion order within a bucket.
    template <class Visit>
    void forEach(Visit&& visit) const
    {
        if (!buckets_)
            return;
        for (int b = 0; b < bucketCount_; ++b)
            for (const Entry& entry : buckets_[b])
                visit(entry.key, *entry.value);
    }

private:
    struct Entry {
        skText key;
        T* value;
    };
    using Bucket = std::vector<Entry>;

    Bucket& bucketOf(const skText& key) const { return buckets_[key.hash() % unsigned(bucketCount_)]; }
    Entry* find(const skText& key) const
    {
        if (!buckets_)
            return nullptr;
        for (Entry& entry : bucketOf(key))
            if (entry.key == key)
                return &entry;
        return nullptr;
    }

    std::unique_ptr<Bucket[]> buckets_;
    int bucketCount_;
    int count_ = 0;
};

using skNameTable = skTNameTable<skValue>;
