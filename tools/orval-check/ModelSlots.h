#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/orval-check/Report.h"

// What loading one of a level's files loses when the model list is full at one of its models: the file
// stops loading there.
struct FullListLoss {
    std::string file;         // shown name
    Severity severity;
    const char* consequence;  // "the world does not load"
};

// The level's model list as the engine fills it: made anew for every level with MAXMODELS# slots,
// filled by world segments, physics objects and trees (in the order the level loads those files), one
// slot per name as written, so one file named two ways takes two. A new name once the list is full
// fails to load without a message of its own. Water tiles, weapons and pawns load outside the list.
class ModelSlots {
public:
    ModelSlots(int capacity, std::string levelShown);

    // `where` names the model `name`, which loads, for the file `loss` describes.
    void use(const std::string& where, const std::string& name, const FullListLoss& loss);
    // Each file's model that found the list full, with how many models the level names in all.
    void reportFullList(Report& report) const;

private:
    struct FullAt {
        std::string where;
        std::string name;
        FullListLoss loss;
    };

    bool stopped(const std::string& file) const;

    int capacity_;
    std::string levelShown_;
    std::set<std::string> named_;   // every model the level names, for the count the author must bring down
    std::set<std::string> listed_;  // those the engine's list holds
    std::vector<FullAt> fullAt_;    // at most one per file, since its loading stops there
};
