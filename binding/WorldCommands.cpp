// Queries about the level's world.
#include "binding/Commands.h"
#include "engine/Engine.h"

namespace {

constexpr float kTerrainSquares = 896.0f;

void terrainSize(CommandCall& call) { call.result = skValue(call.engine.terrainSpacing * kTerrainSquares); }

}  // namespace

void addWorldCommands(CommandTable& table) { table[126] = terrainSize; }
