#pragma once

#include "simscript/skException.h"
#include "simscript/skGrowArray.h"
#include "simscript/skValue.h"

// A growable list of elements held by value. Index errors throw
// skBoundsException and leave the list unchanged.
template <class T>
class skTValist {
public:
    explicit skTValist(int initialCapacity = 0) noexcept : items_(initialCapacity) {}

    // Returns the new count.
    int append(const T& item)
    {
        items_.insertAt(items_.count(), item);
        return items_.count();
    }
    void prepend(const T& item) { items_.insertAt(0, item); }
    // An index equal to the count appends.
    void insert(const T& item, int index)
    {
        if (unsigned(index) > unsigned(items_.count()))
            fail("Invalid index to Insert", __LINE__);
        items_.insertAt(index, item);
    }
    void deleteElt(int index)
    {
        check(index, "Invalid index to DeleteElt", __LINE__);
        items_.eraseAt(index);
    }
    T& operator[](int index)
    {
        check(index, "Invalid index to []", __LINE__);
        return items_.at(index);
    }
    const T& operator[](int index) const
    {
        check(index, "Invalid index to []", __LINE__);
        return items_.at(index);
    }

    // Position of the first element equal to item, -1 when absent.
    int index(const T& item) const
    {
        for (int i = 0; i < items_.count(); ++i)
            if (items_.at(i) == item)
                return i;
        return -1;
    }
    bool contains(const T& item) const { return index(item) >= 0; }
    // Removes the first equal element; nothing happens when there is none.
    void remove(const T& item)
    {
        const int found = index(item);
        if (found >= 0)
            items_.eraseAt(found);
    }

    void growTo(int capacity) { items_.growTo(capacity); }
    int entries() const noexcept { return items_.count(); }
    int capacity() const noexcept { return items_.capacity(); }
    void clear() { items_.clear(); }

private:
    void check(int index, const char* message, int line) const
    {
        if (unsigned(index) >= unsigned(items_.count()))
            fail(message, line);
    }
    [[noreturn]] static void fail(const char* message, int line)
    {
        throw skBoundsException(skText::fromStatic(message), skText::fromStatic("simscript/skValist"), line);
    }

    skGrowArray<T> items_;
};

using skValist = skTValist<skValue>;
