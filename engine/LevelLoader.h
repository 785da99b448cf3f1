#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/FixedName.h"

class Engine;

// The water section of a level file, handed whole to the water manager.
struct WaterSection {
    Name32 names[3];  // tile model, water texture, caustic texture
    float scale = 0.0f;  // tile spacing factor
    int particleEffect = -1;
    int sound = -1;
};

// The sub-file loads a level relies on, filled in by the managers that own those files. A load with
// no owner yet fails exactly as a missing file does, so a level never pretends to have loaded it.
struct LevelSubLoaders {
    using FileLoad = std::function<bool(const std::string& name)>;
    std::function<int(const std::array<Name32, 6>& faces)> skyBox;  // negative on failure
    std::function<bool(const WaterSection&)> water;
    FileLoad terrain, pawns, points, world, triggers, physics, foliage;
};

// Reads a level file: discards the current level, recreates the level objects, reads the sections,
// then loads the named sub-files in their fixed order. True when every load that matters succeeded.
bool loadLevel(Engine& engine, const std::string& fileName);
