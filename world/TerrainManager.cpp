/*
 * Fills a fixed array of terrains from a level's token file. The settings are written into the
 * Engine before any terrain record is read, so every terrain loads with that scale and spacing.
 * readTerrain loads one record and then turns the particle-effect and sound names into indices
 * through the Engine's hash tables. heightAt asks only the first terrain.
 */
#include "world/TerrainManager.h"

#include "engine/Engine.h"
#include "core/HashManager.h"
#include "core/TokenReader.h"

TerrainManager::TerrainManager(int capacity)
    : capacity_(capacity > 0 ? capacity : 0), terrains_(std::make_unique<Terrain[]>(capacity_)) {}

TerrainManager::~TerrainManager() = default;

bool TerrainManager::loadTerrainFile(Engine& engine, const std::string& name) {
    // An empty name would open the data folder itself.
    if (name.empty()) return false;
    TokenReader settings;
    if (!settings.open(engine.mediaPath("data", name))) return false;
    TokenReader records = settings;
    readSettings(engine, settings);

    int read = 0;
    std::string token;
    // Tokens other than "TERRAIN#" are skipped. With capacity 4, a fifth record is never read.
    while (read < capacity_ && records.next(token) && token != "END#") {
        if (token != "TERRAIN#") continue;
        // Returning here leaves count_ at its earlier value, though the terrains before this one
        // are already loaded.
        if (!readTerrain(engine, records, terrains_[read])) return false;
        ++read;
    }
    count_ = read;
    return true;
}

void TerrainManager::readSettings(Engine& engine, TokenReader& in) {
    std::string token;
    while (in.next(token) && token != "END#") {
        if (token == "SCALE#") engine.terrainScale = in.readFloat();
        else if (token == "SPACING#") engine.terrainSpacing = in.readFloat();
    }
}

bool TerrainManager::readTerrain(Engine& engine, TokenReader& in, Terrain& terrain) {
    const std::string heightMap = in.readToken();
    TerrainTextureNames textures;
    textures.fourth = in.readToken();
    textures.first = in.readToken();
    textures.second = in.readToken();
    textures.third = in.readToken();
    const std::string particleEffect = in.readToken();
    const std::string sound = in.readToken();
    if (!terrain.loadTerrain(engine, heightMap, textures)) return false;
    const HashManager* tables = engine.hashManager.get();
    // Without hash tables, both indices stay -1.
    terrain.particleEffect = tables ? tables->particleEffects.lookup(particleEffect) : -1;
    terrain.sound = tables ? tables->sounds.lookup(sound) : -1;
    return true;
}

float TerrainManager::heightAt(float x, float z) const {
    // With no terrain loaded, 0 is returned and the array is not touched.
    return count_ > 0 ? terrains_[0].heightAt(x, z) : 0.0f;
}
