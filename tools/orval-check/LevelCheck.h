#pragma once

#include <string>

// The sub-files of a level that exist and are checked further; empty when absent.
struct LevelSubFiles {
    std::string terrain;
    std::string pawns;
    std::string world;
    std::string points;
    std::string physics;
    std::string triggers;
    std::string foliage;
};

class GameFolder;
class ModelCheck;
class Report;
struct ListedNames;

// Reads a level file as the level loader does (keyed, any order, last occurrence wins) and reports
// words it passes over, sections cut off by the end of the file, and the files and names its sections
// use that the engine cannot load: its sub-files in data/, the sky box images, the water's tile model
// (loaded as the engine loads it), images, particle effect and sound. `reachedFrom` says where the
// level was named, for the finding on a missing level.
LevelSubFiles checkLevel(const GameFolder& game, const std::string& levelName, const std::string& reachedFrom,
                         const ListedNames& names, ModelCheck& models, Report& report);
