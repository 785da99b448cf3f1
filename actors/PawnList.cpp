/*
 * Owns the level's pawns in slots filled in order, so a pawn's index is its position in the
 * vector.
 */
#include "actors/PawnList.h"

#include "engine/Engine.h"

// A negative capacity becomes 0, and every load is then refused.
PawnList::PawnList(int capacity) : capacity_(capacity > 0 ? capacity : 0) {
    pawns_.reserve(static_cast<std::size_t>(capacity_));
}

PawnList::~PawnList() = default;

int PawnList::load(Engine& engine, const PawnRecord& record) {
    if (count() >= capacity_) return -1;
    const int index = count();
    auto pawn = std::make_unique<Pawn>();
    // A pawn that fails is dropped without taking a slot, so the next load gets the same index.
    if (!pawn->create(engine, record, index)) {
        engine.log("Could Not Load Pawn:", record.scriptName.view());
        return -1;
    }
    pawns_.push_back(std::move(pawn));
    return index;
}

Pawn* PawnList::find(int index) const {
    return index >= 0 && index < count() ? pawns_[static_cast<std::size_t>(index)].get() : nullptr;
}

gfx::OcclusionQuery& PawnList::occlusionQuery() {
    if (!query_) query_ = std::make_unique<gfx::OcclusionQuery>();
    return *query_;
}

Pawn* currentPawn(const Engine& engine) { return engine.pawns ? engine.pawns->find(engine.currentPawn) : nullptr; }
