/*
 * Tracks how a level fills the engine's model list of MAXMODELS# entries. use() records each
 * distinct model, lists it while there is room, and notes the first model of each file that finds
 * the list full; reportFullList turns those notes into findings once the level is walked.
 */
#include "tools/orval-check/ModelSlots.h"

#include <algorithm>
#include <utility>

#include "tools/orval-check/GameFolder.h"

ModelSlots::ModelSlots(int capacity, std::string levelShown)
    : capacity_(std::max(capacity, 0)), levelShown_(std::move(levelShown)) {}

void ModelSlots::use(const std::string& where, const std::string& name, const FullListLoss& loss) {
    // Counted even when not listed, so the finding gives the level's whole demand.
    named_.insert(name);
    // After a file's first overflow its later models are not noted again. With capacity 2, rocks a
    // and b are listed, c from world.orv is noted, and d from world.orv is passed over.
    if (stopped(loss.file) || listed_.contains(name)) return;
    if (static_cast<int>(listed_.size()) < capacity_) {
        listed_.insert(name);
        return;
    }
    fullAt_.push_back({where, name, loss});
}

bool ModelSlots::stopped(const std::string& file) const {
    return std::any_of(fullAt_.begin(), fullAt_.end(), [&](const FullAt& full) { return full.loss.file == file; });
}

void ModelSlots::reportFullList(Report& report) const {
    for (const FullAt& full : fullAt_) {
        report.add(full.loss.severity, full.where,
                   "level " + levelShown_ + " uses " + std::to_string(named_.size()) +
                       " models, more than MAXMODELS# " + std::to_string(capacity_) + ": model " +
                       GameFolder::shown("models", full.name) + " finds the list full and " + full.loss.consequence);
    }
}
