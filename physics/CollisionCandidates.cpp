#include "actors/Player.h"
#include "engine/Engine.h"
#include "core/Frustum.h"
#include "physics/CollisionManager.h"
#include "physics/WorldManager.h"
#include "world/BoundsRecord.h"
#include "world/Terrain.h"
#include "world/TerrainManager.h"

void gatherCollisionCandidates(Engine& engine) {
    gatherCollisionCandidates(engine, engine.player ? engine.player->position() : math::Vec3{});
}

// Only the segments of groups the player's sphere touches are looked at, so the cost follows what
// is near the player rather than the size of the world.
void gatherCollisionCandidates(Engine& engine, math::Vec3 centre) {
    if (!engine.collision) return;
    CollisionManager& collision = *engine.collision;
    collision.clear();
    if (!engine.player) return;
    const float radius = engine.player->radius();
    if (engine.terrains) {
        for (int t = 0; t < engine.terrains->count(); ++t) {
            const Terrain& terrain = engine.terrains->terrain(t);
            const auto corners = BoundsRecord::cornersOf(terrain.boxMin(), terrain.boxMax());
            if (sphereHitsBox(centre, radius, corners)) collision.addTerrain(t);
        }
    }
    if (!engine.world) return;
    for (int g = 0; g < engine.world->groupCount(); ++g) {
        const WorldGroup& group = engine.world->group(g);
        if (!sphereHitsBox(centre, radius, group.bounds.worldCorners)) continue;
        for (int s = 0; s < group.segmentCount(); ++s) {
            const WorldSegment& segment = group.segments[static_cast<std::size_t>(s)];
            if (sphereHitsBox(centre, radius, segment.bounds.worldCorners)) collision.addSegment(g, s, segment.model);
        }
    }
}
