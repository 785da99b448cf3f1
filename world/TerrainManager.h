#pragma once

#include <memory>
#include <string>

#include "world/Terrain.h"

class Engine;
class TokenReader;

// The level's terrains: up to MAXTERRAINS, filled from the level's terrain file. Height queries
// from the rest of the engine go to the first terrain.
class TerrainManager {
public:
    explicit TerrainManager(int capacity);
    ~TerrainManager();

    // Reads "data/<name>" twice: first the settings ("SCALE#", "SPACING#") into the Engine up to
    // "END#", then from the start each "TERRAIN#" record (height map, fourth, first, second and
    // third texture, particle-effect name, sound name) until "END#", the end of the file or a full
    // list. False when the file cannot be opened or a terrain fails to load; the count then stays.
    bool loadTerrainFile(Engine& engine, const std::string& name);

    int count() const { return count_; }
    int capacity() const { return capacity_; }
    Terrain& terrain(int index) { return terrains_[index]; }
    const Terrain& terrain(int index) const { return terrains_[index]; }

    // The first terrain's surface height at world (x, z); 0 while no terrain is loaded.
    float heightAt(float x, float z) const;

private:
    static void readSettings(Engine& engine, TokenReader& in);
    bool readTerrain(Engine& engine, TokenReader& in, Terrain& terrain);

    int capacity_;
    std::unique_ptr<Terrain[]> terrains_;
    int count_ = 0;
};
