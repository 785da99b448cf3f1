#pragma once

#include "simscript/skException.h"
#include "simscript/skGrowArray.h"

// A growable list of pointers. The list deletes an element only when asked to
// (deleteElt, removeAndDestroy, clearAndDestroy), through deleteItem, which an
// instantiation may override. Index errors throw skBoundsException and leave
// the list unchanged.
template <class T>
class skAlist {
public:
    explicit skAlist(int initialCapacity = 0) noexcept : items_(initialCapacity) {}
    skAlist(const skAlist&) = delete;
    skAlist& operator=(const skAlist&) = delete;
    virtual ~skAlist() = default;

    int append(T* item)
    {
        items_.insertAt(items_.count(), item);
        return items_.count();
    }
    void prepend(T* item) { items_.insertAt(0, item); }
    void insert(T* item, int index)
    {
        if (unsigned(index) > unsigned(items_.count()))
            fail("Invalid index to insert", __LINE__);
        items_.insertAt(index, item);
    }
    // Deletes the element, then closes the gap.
    void deleteElt(int index)
    {
        check(index, "Invalid index to deleteElt", __LINE__);
        deleteItem(items_.at(index));
        items_.eraseAt(index);
    }
    T* operator[](int index) const
    {
        check(index, "Invalid index in []", __LINE__);
        return items_.at(index);
    }

    // Position of the item itself (pointer identity), -1 when absent.
    int index(const T* item) const noexcept
    {
        for (int i = 0; i < items_.count(); ++i)
            if (items_.at(i) == item)
                return i;
        return -1;
    }
    bool contains(const T* item) const noexcept { return index(item) >= 0; }
    // Takes the item out without deleting it; nothing happens when it is absent.
    void remove(const T* item)
    {
        const int found = index(item);
        if (found >= 0)
            items_.eraseAt(found);
    }
    void removeAndDestroy(T* item)
    {
        const int found = index(item);
        if (found >= 0)
            deleteElt(found);
    }

    void growTo(int capacity) { items_.growTo(capacity); }
    int entries() const noexcept { return items_.count(); }
    T* const* begin() const noexcept { return items_.data(); }
    T* const* end() const noexcept { return items_.data() + items_.count(); }
    // Forgets the elements; they stay alive.
    void clear() { items_.clear(); }
    void clearAndDestroy()
    {
        for (int i = 0; i < items_.count(); ++i)
            deleteItem(items_.at(i));
        items_.clear();
    }

protected:
    virtual void deleteItem(T* item) { delete item; }

private:
    void check(int index, const char* message, int line) const
    {
        if (unsigned(index) >= unsigned(items_.count()))
            fail(message, line);
    }
    [[noreturn]] static void fail(const char* message, int line)
    {
        throw skBoundsException(skText::fromStatic(message), skText::fromStatic("simscript/skAlist"), line);
    }

    skGrowArray<T*> items_;
};
