/*
 * Entries are placement-constructed, first in the inline_ buffer and later in raw heap memory, so
 * construction, destruction and freeing are done by hand here. search finds a local through the
 * index once one exists, otherwise by a linear scan. add interns the name, makes room, appends the
 * entry, takes a new stamp and feeds the index.
 */
#include "simscript/skLocals.h"

#include <new>
#include <utility>

// Heap memory is freed only when the entries no longer live in inline_.
void skLocals::destroyAll() noexcept
{
    for (int i = 0; i < count_; ++i)
        items_[i].~Entry();
    if (items_ != reinterpret_cast<Entry*>(inline_))
        ::operator delete(items_);
}

// Names are stored interned; a name that is not is compared through its
// interned copy, and one that has none is no local's.
skValue* skLocals::search(const skText& name, std::int32_t& hint) noexcept
{
    // A non-interned name is looked up through its known interned copy, because stored names are
    // compared by identity only.
    if (!name.isInterned() && !name.empty()) {
        const skText known = name.knownInterned();
        return known.empty() ? nullptr : search(known, hint);
    }
    const void* const id = name.identity();
    if (index_) {
        const auto found = index_->find(id);
        if (found == index_->end())
            return nullptr;
        hint = found->second;
        return &items_[hint].value;
    }
    // Below indexedFrom locals a linear scan compares identities; a hit refreshes the caller's
    // hint.
    for (int i = 0; i < count_; ++i) {
        if (items_[i].name.identity() == id) {
            hint = i;
            return &items_[i].value;
        }
    }
    return nullptr;
}

void skLocals::set(const skText& name, const skValue& value)
{
    std::int32_t hint = -1;
    set(name, value, hint);
}

// Names are kept interned: lookups compare identities only.
void skLocals::add(const skText& name, const skValue& value, std::int32_t& hint)
{
    // Interns first and goes through set, which searches again under the interned identity before
    // adding.
    if (!name.isInterned() && !name.empty()) {
        set(name.interned(), value, hint);
        return;
    }
    const skText& key = name;
    if (count_ == capacity_) {
        // The value may live in the storage that grow() moves.
        const skValue kept(value);
        grow();
        new (&items_[count_]) Entry{key, kept};
    } else {
        new (&items_[count_]) Entry{key, value};
    }
    hint = count_++;
    // A new stamp makes every miss remembered under the old stamp search again.
    stamp_ = ++lastStamp_;
    indexEntry(hint);
}

void skLocals::indexEntry(int position)
{
    if (index_) {
        index_->emplace(items_[position].name.identity(), position);
    } else if (count_ >= indexedFrom) {
        index_ = std::make_unique<std::unordered_map<const void*, int>>();
        for (int i = 0; i < count_; ++i)
            index_->emplace(items_[i].name.identity(), i);
    }
}

void skLocals::grow()
{
    // Doubles the capacity, for example 8 to 16 to 32, moving each entry and then destroying the
    // old one.
    const int capacity = capacity_ * 2;
    Entry* larger = static_cast<Entry*>(::operator new(sizeof(Entry) * std::size_t(capacity)));
    for (int i = 0; i < count_; ++i) {
        new (&larger[i]) Entry{std::move(items_[i])};
        items_[i].~Entry();
    }
    if (items_ != reinterpret_cast<Entry*>(inline_))
        ::operator delete(items_);
    items_ = larger;
    capacity_ = capacity;
}
