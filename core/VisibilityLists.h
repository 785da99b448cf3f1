#pragma once

#include <vector>

#include "math/Matrix.h"

struct Configuration;

// A list rebuilt every game frame into storage sized once at start-up: entries beyond the capacity
// are dropped, and readers stop at the end entry (first value -1), so nothing is allocated per frame.
template <class Entry>
class EndMarkedList {
public:
    explicit EndMarkedList(int capacity) : entries_(static_cast<std::size_t>(capacity > 0 ? capacity : 0) + 1) {
        close();
    }

    void clear() { count_ = 0; }
    void push(const Entry& entry) {
        if (count_ + 1 < static_cast<int>(entries_.size())) entries_[count_++] = entry;
    }
    void close() { entries_[count_] = Entry::end(); }

    int size() const { return count_; }
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + count_; }
    const Entry& operator[](int index) const { return entries_[index]; }

private:
    std::vector<Entry> entries_;
    int count_ = 0;
};

// A world segment to draw: its model (-1 ends a list), its group and place in the group, its matrix.
struct SegmentRecord {
    int model = -1;
    int group = 0;
    int segment = 0;
    math::Matrix world;

    static SegmentRecord end() { return {}; }
};

// An index into the pawn or terrain list; -1 ends a list.
struct IndexEntry {
    int index = -1;

    static IndexEntry end() { return {}; }
};

// What the camera sees this frame, and what lies near enough to the player to cast shadows.
struct VisibilityLists {
    explicit VisibilityLists(const Configuration& config);

    EndMarkedList<SegmentRecord> visibleSegments;
    EndMarkedList<SegmentRecord> shadowSegments;
    EndMarkedList<IndexEntry> visiblePawns;
    EndMarkedList<IndexEntry> shadowPawns;
    EndMarkedList<IndexEntry> visibleTerrains;
};
