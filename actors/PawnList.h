#pragma once

#include <memory>
#include <vector>

#include "actors/Pawn.h"
#include "gfx/OcclusionQuery.h"

class Engine;

// The level's pawns, addressed by index everywhere; a level object with MAXPAWNS slots.
class PawnList {
public:
    explicit PawnList(int capacity);
    ~PawnList();

    // Creates a pawn in the next slot and returns its index; -1 when the list is full (no message)
    // or the pawn fails ("Could Not Load Pawn:" and the script name).
    int load(Engine& engine, const PawnRecord& record);

    int count() const { return static_cast<int>(pawns_.size()); }
    int capacity() const { return capacity_; }
    Pawn& pawn(int index) { return *pawns_[index]; }
    const Pawn& pawn(int index) const { return *pawns_[index]; }
    // Null for an index outside the filled slots.
    Pawn* find(int index) const;

    // Made on first use and reused for every pawn of every frame.
    gfx::OcclusionQuery& occlusionQuery();

private:
    int capacity_;
    std::vector<std::unique_ptr<Pawn>> pawns_;
    std::unique_ptr<gfx::OcclusionQuery> query_;
};

// The engine's current pawn: the one being updated or drawn, or the one updated last. Null when no
// pawn has that index (before the first update, or after a level with fewer pawns replaced the last).
Pawn* currentPawn(const Engine& engine);
