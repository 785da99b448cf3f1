#pragma once

#include "simscript/skText.h"
#include "simscript/skValue.h"

#include <cstdint>
#include <memory>
#include <new>
#include <unordered_map>

// The local variables of one running method: parameters, loop variables and
// assigned names, in the order they were created. A method has few locals, so
// they live in a small array inside the frame (no allocation for up to
// inlineCapacity of them) and are found by the identity of their interned name.
//
// Callers may pass a hint: a per-site cache of the position where the name was
// found last time, checked before the search and refreshed after it, so a
// variable read in a loop costs one comparison. A method that makes many
// locals (names built with "@" in a loop) gets an index, so its searches do
// not grow with their number.
//
// Sites that look up names which are usually not locals (fields of self,
// globals) remember a miss by the table's stamp: every table and every added
// local takes a new stamp, so a remembered miss holds exactly while the table
// it was made in has gained no local.
class skLocals {
public:
    static constexpr int inlineCapacity = 8;
    static constexpr int indexedFrom = 32;

    skLocals() noexcept : stamp_(++lastStamp_) {}
    skLocals(const skLocals&) = delete;
    skLocals& operator=(const skLocals&) = delete;
    ~skLocals()
    {
        if (count_ > 0 || items_ != reinterpret_cast<Entry*>(inline_))
            destroyAll();
    }

    // Null when absent. The pointer is valid until the next set().
    skValue* find(const skText& name) noexcept
    {
        std::int32_t hint = -1;
        return find(name, hint);
    }
    skValue* find(const skText& name, std::int32_t& hint) noexcept
    {
        const void* const id = name.identity();
        if (unsigned(hint) < unsigned(count_) && items_[hint].name.identity() == id)
            return &items_[hint].value;
        return search(name, hint);
    }
    // The local at the hinted position when it has this name; null otherwise
    // (a negative hint included), without a search.
    skValue* atHint(const skText& name, std::int32_t hint) noexcept
    {
        if (unsigned(hint) < unsigned(count_) && items_[hint].name.identity() == name.identity())
            return &items_[hint].value;
        return nullptr;
    }
    // The same, skipping the search when missedAt holds this table's stamp;
    // a search that misses stores it there.
    skValue* find(const skText& name, std::int32_t& hint, std::uint64_t& missedAt) noexcept
    {
        const void* const id = name.identity();
        if (unsigned(hint) < unsigned(count_) && items_[hint].name.identity() == id)
            return &items_[hint].value;
        if (missedAt == stamp_)
            return nullptr;
        skValue* const found = search(name, hint);
        if (!found)
            missedAt = stamp_;
        return found;
    }
    // Creates the variable when absent.
    void set(const skText& name, const skValue& value);
    void set(const skText& name, const skValue& value, std::int32_t& hint)
    {
        if (skValue* existing = find(name, hint))
            *existing = value;
        else
            add(name, value, hint);
    }

    // A parameter, bound before the method runs: a later parameter of the same
    // name replaces an earlier one's value, as set() would.
    void bind(const skText& name, const skValue& value)
    {
        const void* const id = name.identity();
        for (int i = 0; i < count_; ++i) {
            if (items_[i].name.identity() == id) {
                items_[i].value = value;
                return;
            }
        }
        if (count_ < inlineCapacity && name.isInterned()) {
            new (&items_[count_++]) Entry{name, value};
            stamp_ = ++lastStamp_;
        } else
            set(name, value);
    }

    int count() const noexcept { return count_; }
    const skText& nameAt(int index) const noexcept { return items_[index].name; }
    const skValue& valueAt(int index) const noexcept { return items_[index].value; }

private:
    struct Entry {
        skText name;
        skValue value;
    };

    void destroyAll() noexcept;
    skValue* search(const skText& name, std::int32_t& hint) noexcept;
    void add(const skText& name, const skValue& value, std::int32_t& hint);
    void grow();
    void indexEntry(int position);

    static inline std::uint64_t lastStamp_ = 0;

    Entry* items_ = reinterpret_cast<Entry*>(inline_);
    std::uint64_t stamp_;
    int count_ = 0;
    int capacity_ = inlineCapacity;
    // Position of each name by its identity, once there are indexedFrom locals.
    std::unique_ptr<std::unordered_map<const void*, int>> index_;
    alignas(Entry) unsigned char inline_[inlineCapacity * sizeof(Entry)];
};
