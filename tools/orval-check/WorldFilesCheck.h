#pragma once

#include <string>

class GameFolder;
class ModelCheck;
class ModelSlots;
class Report;
struct ListedNames;

// The level's sub-files that place the world, each read as its loader reads it. Whether a finding is
// an error follows the loader: the terrain and world files fail the level, the physics file ends the
// program on a model it cannot load, and the points and foliage files only cost their own content.
// Models are loaded as the engine's model list loads them, and take its slots in `slots`; these files
// are to be checked in the order the level loads them: world, physics, foliage.

// Terrain list: "SCALE#" and "SPACING#", then up to `capacity` "TERRAIN#" records before "END#".
void checkTerrainFile(const GameFolder& game, const std::string& name, int capacity, const ListedNames& names,
                      Report& report);

// Physics objects: "OBJECT#" models with their effect and sound, "BODY#" boxes.
void checkPhysicsFile(const GameFolder& game, const std::string& name, const ListedNames& names, ModelCheck& models,
                      ModelSlots& slots, Report& report);

// World file: the detail image, then groups of segments, each counted ahead of its records.
void checkWorldFile(const GameFolder& game, const std::string& name, const ListedNames& names, ModelCheck& models,
                    ModelSlots& slots, Report& report);

// Waypoints: the offset, then "POINT#" records whose next and previous waypoints must exist; with
// `needsList` the companion "NAME.lst" too.
void checkPointsFile(const GameFolder& game, const std::string& name, bool needsList, Report& report);

// Foliage: "FOREST#" records with their models and grid positions, "PATCH#" and "FLOOR#" grass images.
void checkFoliageFile(const GameFolder& game, const std::string& name, const ListedNames& names, ModelCheck& models,
                      ModelSlots& slots, Report& report);
