#pragma once

#include <string>

// The sub-files of a level that exist and are checked further; empty when absent.
struct LevelSubFiles {
    std::string terrain;
    std::string pawns;
    std::string physics;
    std::string triggers;
};

class GameFolder;
class Report;

// Reads a level file as the level loader does (keyed, any order, last occurrence wins) and reports
// the files it names that do not exist: its sub-files in data/, the sky box images, the water's tile
// model and images. `reachedFrom` says where the level was named, for the finding on a missing level.
LevelSubFiles checkLevel(const GameFolder& game, const std::string& levelName, const std::string& reachedFrom,
                Report& report);
