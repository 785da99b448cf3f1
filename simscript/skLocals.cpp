#include "simscript/skLocals.h"

#include <new>
#include <utility>

skLocals::~skLocals()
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
    if (!name.isInterned() && !name.empty()) {
        const skText known = name.knownInterned();
        return known.empty() ? nullptr : search(known, hint);
    }
    const void* const id = name.identity();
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
}

void skLocals::grow()
{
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
