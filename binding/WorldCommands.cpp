// Queries about the level's world.
#include "binding/Commands.h"
#include "engine/Engine.h"
#include "world/TerrainManager.h"

namespace {

constexpr float kTerrainSquares = 896.0f;

// No terrain loaded reads as flat ground at 0.
void terrainHeight(CommandCall& call) {
    const float x = call.floatArg(0);
    const float z = call.floatArg(1);
    call.result = skValue(call.engine.terrains ? call.engine.terrains->heightAt(x, z) : 0.0f);
}

void terrainSize(CommandCall& call) { call.result = skValue(call.engine.terrainSpacing * kTerrainSquares); }

}  // namespace

void addWorldCommands(CommandTable& table) {
    table[66] = terrainHeight;
    table[126] = terrainSize;
}
