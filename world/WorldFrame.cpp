/*
 * Builds the visible-terrain list from a frustum test on each terrain's box, and draws the sky and
 * the listed terrains; drawTerrains reads the list collectVisibleTerrains last filled, so that
 * step must come first.
 */
#include "world/WorldFrame.h"

#include "engine/Engine.h"
#include "core/VisibilityLists.h"
#include "world/SkyBoxManager.h"
#include "world/TerrainManager.h"

void collectVisibleTerrains(Engine& engine) {
    if (!engine.visibility) return;
    EndMarkedList<IndexEntry>& list = engine.visibility->visibleTerrains;
    list.clear();
    if (engine.terrains && !engine.indoors) {
        for (int i = 0; i < engine.terrains->count(); ++i) {
            const Terrain& terrain = engine.terrains->terrain(i);
            if (boxInFrustum(engine.frame.frustumPlanes, terrain.boxMin(), terrain.boxMax())) list.push({i});
        }
    }
    // Closed even indoors or with no terrains, so the list ends empty rather than stale.
    list.close();
}

void drawSky(const Engine& engine) {
    if (engine.skyBox) engine.skyBox->drawSkyBox(engine);
}

void drawTerrains(const Engine& engine) {
    if (engine.frame.shadowPass || !engine.terrains || engine.terrains->count() == 0 || !engine.visibility) return;
    const EndMarkedList<IndexEntry>& visible = engine.visibility->visibleTerrains;
    if (visible.size() == 0) return;
    TerrainManager& terrains = *engine.terrains;
    // Terrain 0 opens and closes the passes for every listed terrain, even when it is not in view
    // itself.
    Terrain& first = terrains.terrain(0);
    const TerrainPasses passes = first.beginTerrain(engine);
    for (const IndexEntry& entry : visible) terrains.terrain(entry.index).drawTerrain(engine, passes);
    first.endTerrain();
}
