/*
 * Keeps elements in one heap array built with new T[](), so every slot beyond count holds a
 * value-initialised T. The first insertion allocates initialCapacity slots, or 1 when that is not
 * positive, and each later full insertion doubles them. Erasing and clearing reset the freed slots
 * to T(), so they release what they held. Copies take exactly the source's count; moves and
 * assignment hand the array over whole.
 */
#pragma once

#include <utility>

// Element storage shared by the script lists: allocated on the first insertion,
// doubled when full, grown to an exact capacity on request. Callers check indices.
template <class T>
class skGrowArray {
public:
    explicit skGrowArray(int initialCapacity) noexcept : initialCapacity_(initialCapacity) {}
    // Allocates exactly other.count_ slots; for an empty source growTo(0) does nothing and items_
    // stays null.
    skGrowArray(const skGrowArray& other) : initialCapacity_(other.initialCapacity_)
    {
        growTo(other.count_);
        for (int i = 0; i < other.count_; ++i)
            items_[i] = other.items_[i];
        count_ = other.count_;
    }
    // The source is left with no storage and zero count, which its destructor and later insertions
    // handle.
    skGrowArray(skGrowArray&& other) noexcept
        : items_(std::exchange(other.items_, nullptr)), initialCapacity_(other.initialCapacity_),
          capacity_(std::exchange(other.capacity_, 0)), count_(std::exchange(other.count_, 0))
    {
    }
    // Takes its argument by value and swaps with it, so this one operator serves both copy and
    // move, and the old array dies with the parameter.
    skGrowArray& operator=(skGrowArray other) noexcept
    {
        std::swap(items_, other.items_);
        std::swap(initialCapacity_, other.initialCapacity_);
        std::swap(capacity_, other.capacity_);
        std::swap(count_, other.count_);
        return *this;
    }
    ~skGrowArray() { delete[] items_; }

    int count() const noexcept { return count_; }
    int capacity() const noexcept { return capacity_; }
    T* data() const noexcept { return items_; }
    T& at(int index) noexcept { return items_[index]; }
    const T& at(int index) const noexcept { return items_[index]; }

    // index is at most count.
    void insertAt(int index, T item)
    {
        // With initialCapacity 4, the first insertion allocates 4 slots and the fifth grows them
        // to 8.
        if (count_ == capacity_)
            growTo(capacity_ == 0 ? (initialCapacity_ > 0 ? initialCapacity_ : 1) : capacity_ * 2);
        // Shifts from the end downward so each element moves before its slot is overwritten.
        for (int i = count_; i > index; --i)
            items_[i] = std::move(items_[i - 1]);
        items_[index] = std::move(item);
        ++count_;
    }

    // index is below count.
    void eraseAt(int index)
    {
        for (int i = index; i + 1 < count_; ++i)
            items_[i] = std::move(items_[i + 1]);
        --count_;
        // The vacated last slot is reset so it does not keep a moved-from value alive.
        items_[count_] = T();
    }

    // Never shrinks: a request at or below the current capacity returns without reallocating.
    void growTo(int capacity)
    {
        if (capacity <= capacity_)
            return;
        T* larger = new T[capacity]();
        for (int i = 0; i < count_; ++i)
            larger[i] = std::move(items_[i]);
        delete[] items_;
        items_ = larger;
        capacity_ = capacity;
    }

    // Keeps the storage; drops what the elements held.
    void clear()
    {
        for (int i = 0; i < count_; ++i)
            items_[i] = T();
        count_ = 0;
    }

private:
    T* items_ = nullptr;
    int initialCapacity_;
    int capacity_ = 0;
    int count_ = 0;
};
