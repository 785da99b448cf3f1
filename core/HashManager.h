#pragma once

#include "core/NameTable.h"

// The six name tables. Commands and render states are numbered from 1, so their tables answer 0 for
// an unknown name; the others answer -1 ("none").
class HashManager {
public:
    NameTable commands{0};
    NameTable particleEffects{-1};
    NameTable textures{-1};
    NameTable models{-1};
    NameTable sounds{-1};
    NameTable renderStates{0};

    // The tables that belong to a level: emptied when the level is unloaded.
    void clearLevelTables() {
        textures.clear();
        models.clear();
    }
};
