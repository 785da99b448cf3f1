/*
 * Refills a CollisionManager with the terrains and world segments whose bounding boxes the
 * player's sphere touches. World geometry is culled in two steps, the group's box and then each
 * segment's box.
 */
#include "actors/Player.h"
#include "core/Frustum.h"
#include "physics/CollisionManager.h"
#include "physics/WorldManager.h"
#include "world/BoundsRecord.h"
#include "world/Terrain.h"
#include "world/TerrainManager.h"

void gatherCollisionCandidates(CollisionManager& collision, const CollisionScene& scene) {
    // Without a player the origin is passed, and the other overload clears and returns before
    // using it.
    gatherCollisionCandidates(collision, scene, scene.player ? scene.player->position() : math::Vec3{});
}

// Only the segments of groups the player's sphere touches are looked at, so the cost follows what
// is near the player rather than the size of the world.
void gatherCollisionCandidates(CollisionManager& collision, const CollisionScene& scene, math::Vec3 centre) {
    // Cleared before the player check, so a call without a player leaves no candidates from the
    // previous call.
    collision.clear();
    if (!scene.player) return;
    const float radius = scene.player->radius();
    if (scene.terrains) {
        for (int t = 0; t < scene.terrains->count(); ++t) {
            const Terrain& terrain = scene.terrains->terrain(t);
            // Terrain boxes are turned into corners so they take the same sphere test as the
            // groups and segments.
            const auto corners = BoundsRecord::cornersOf(terrain.boxMin(), terrain.boxMax());
            if (sphereHitsBox(centre, radius, corners)) collision.addTerrain(t);
        }
    }
    // The terrain candidates found above are kept when there is no world.
    if (!scene.world) return;
    for (int g = 0; g < scene.world->groupCount(); ++g) {
        const WorldGroup& group = scene.world->group(g);
        if (!sphereHitsBox(centre, radius, group.bounds.worldCorners)) continue;
        for (int s = 0; s < group.segmentCount(); ++s) {
            const WorldSegment& segment = group.segments[static_cast<std::size_t>(s)];
            // The segment's model goes in with its group and segment numbers.
            if (sphereHitsBox(centre, radius, segment.bounds.worldCorners)) collision.addSegment(g, s, segment.model);
        }
    }
}
