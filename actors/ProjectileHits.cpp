/*
 * Tests one live projectile against each kind of thing in the scene and stops at the first that
 * reports a hit. Each helper filters cheaply first (bounding boxes, spheres, terrain extents)
 * before its finer test. A hit shows the struck thing's own effect and sound where it has them,
 * and most helpers then call applyHitReaction for the projectile's effect, sound and blast. The
 * terrain and sea tests move the projectile onto the surface they catch, so its effects appear
 * there. The pawn test also alerts pawns that hear a passing shot.
 */
#include "actors/ProjectileHits.h"

#include <optional>

#include "actors/PawnList.h"
#include "actors/Player.h"
#include "actors/Projectile.h"
#include "audio/PlayerHearing.h"
#include "engine/Engine.h"
#include "core/Frustum.h"
#include "world/ModelList.h"
#include "core/VisibilityLists.h"
#include "models/AnimatedModel.h"
#include "particles/ParticleSystemManager.h"
#include "physics/PhysicsManager.h"
#include "physics/WorldManager.h"
#include "world/MaterialSet.h"
#include "world/ForestManager.h"
#include "world/TerrainManager.h"
#include "world/WaterManager.h"

namespace {

// A projectile near a group looks at its segments; near a segment it asks the segment's triangles
// about a sphere this large, so a fast shot does not slip between two frames' positions.
constexpr float kGroupProbeRadius = 2.0f;
constexpr float kSegmentProbeRadius = 8.0f;
// Projectiles skim the terrain this far above its surface.
constexpr float kGroundClearance = 1.0f;
// The radius a projectile reaches a trunk with, whatever its size.
constexpr float kTrunkProbeRadius = 2.0f;

// An effect of -1 means none, and nothing is spawned when there is no particle manager.
void spawnAt(Engine& engine, int effect, math::Vec3 position) {
    if (effect != -1 && engine.particles) engine.particles->spawnEffect(position, effect);
}

// A sound of -1 means none; otherwise the projectile's noise radius and position go to the
// player-relative playback.
void soundAt(Engine& engine, int sound, const Projectile& projectile) {
    if (sound == -1) return;
    playSoundForPlayer(engine.soundManager.get(), engine.player.get(), sound, projectile.noiseRadius,
                       projectile.position);
}

BoxCorners cornersOf(const std::array<math::Vec3, 8>& corners) { return BoxCorners(corners.data(), 8); }

// The pawn's bone volumes decide: a shot through the box between its arms misses.
bool strikesPawn(Engine& engine, Pawn& pawn, const Projectile& projectile) {
    // The pawn's world box is a quick reject before the costlier bone test.
    if (!sphereHitsBox(projectile.position, projectile.size, BoxCorners(pawn.worldCorners(), 8))) return false;
    const AnimatedModel* model = pawn.model();
    const std::optional<BoneHit> bone = model ? model->hitTest(projectile.position) : std::nullopt;
    if (!bone) return false;
    // Records the struck bone volume, the point and the projectile's momentum (velocity times
    // mass) for the pawn's reaction.
    pawn.hit = PawnHit{true, bone->volume, bone->point, projectile.impulse()};
    pawn.ai.alert = true;
    spawnAt(engine, pawn.hitEffect, projectile.position);
    applyHitReaction(engine, projectile);
    return true;
}

bool hitsPawns(Engine& engine, const Projectile& projectile) {
    // Pawns' projectiles skip the whole loop, so they neither hit nor alert any pawn.
    if (projectile.firedByPawn || !engine.pawns) return false;
    for (int i = 0; i < engine.pawns->count(); ++i) {
        Pawn& pawn = engine.pawns->pawn(i);
        if (i == projectile.shooter || !pawn.collide) continue;
        if (strikesPawn(engine, pawn, projectile)) return true;
        // Only a miss reaches this alert: an AI pawn whose hearing sphere overlaps the shot's
        // noise sphere is alerted. Pawns after a struck one go unchecked this step.
        if (pawn.aiEnabled &&
            spheresOverlap(projectile.position, projectile.noiseRadius, pawn.position(), pawn.ai.hearingRange)) {
            pawn.ai.alert = true;
        }
    }
    return false;
}

bool hitsTrees(Engine& engine, const Projectile& projectile) {
    if (!engine.foliageLoaded || !engine.forests) return false;
    for (int i = 0; i < engine.forests->count(); ++i) {
        const Forest& forest = engine.forests->forest(i);
        // The forest's box filters first; then any trunk within the fixed probe radius counts,
        // whatever the projectile's size.
        if (!sphereHitsForestBox(forest, projectile.position, projectile.size) ||
            !sphereHitsAnyTrunk(forest, projectile.position, kTrunkProbeRadius)) {
            continue;
        }
        spawnAt(engine, forest.look.particleEffect, projectile.position);
        soundAt(engine, forest.look.sound, projectile);
        applyHitReaction(engine, projectile);
        return true;
    }
    return false;
}

// The water's own effect and sound where a shot meets its surface.
void splash(Engine& engine, const Projectile& projectile) {
    if (engine.water) {
        spawnAt(engine, engine.water->particleEffect(), projectile.position);
        soundAt(engine, engine.water->sound(), projectile);
    }
}

// Where the water stands exactly at the skimming height the shot splashes, showing its own effect
// but neither its sound nor its blast; elsewhere the terrain keeps the effect and sound of what its
// ground throws up when struck.
bool hitsTerrain(Engine& engine, Projectile& projectile) {
    if (!engine.terrains || !engine.visibility) return false;
    // Only visible terrains are tested, and only one whose box holds the shot in x and z.
    for (const IndexEntry& entry : engine.visibility->visibleTerrains) {
        const Terrain& terrain = engine.terrains->terrain(entry.index);
        const math::Vec3 low = terrain.boxMin(), high = terrain.boxMax();
        math::Vec3& at = projectile.position;
        if (at.x < low.x || at.x > high.x || at.z < low.z || at.z > high.z) continue;
        // With a surface height of 10, the ground is 11; a shot at y 10.5 is lifted to 11 and
        // counts as a hit.
        const float ground = terrain.heightAt(at.x, at.z) + kGroundClearance;
        if (at.y >= ground) continue;
        at.y = ground;
        // Here the shot drops to y 0 and splashes, showing its own hit effect but neither its hit
        // sound nor its blast.
        if (engine.water && engine.water->waterHeight() == ground) {
            at.y = 0.0f;
            splash(engine, projectile);
            spawnAt(engine, projectile.hitEffect, at);
            return true;
        }
        spawnAt(engine, terrain.particleEffect, at);
        soundAt(engine, terrain.sound, projectile);
        applyHitReaction(engine, projectile);
        return true;
    }
    return false;
}

bool strikesSegment(Engine& engine, const WorldSegment& segment, const Projectile& projectile) {
    // A disabled segment is never struck, whatever its box.
    if (!segment.enabled || !sphereHitsBox(projectile.position, projectile.size, cornersOf(segment.bounds.worldCorners))) {
        return false;
    }
    MaterialSet* model = engine.models ? engine.models->model(segment.model) : nullptr;
    if (!model) return false;
    // The model may serve several segments, so this segment's transform must be set before its
    // triangles are tested.
    model->setTransform(segment.world);
    if (!model->sphereCollision(projectile.position, kSegmentProbeRadius)) return false;
    spawnAt(engine, segment.hitEffect, projectile.position);
    soundAt(engine, segment.hitSound, projectile);
    applyHitReaction(engine, projectile);
    return true;
}

bool hitsWorld(Engine& engine, const Projectile& projectile) {
    if (!engine.world) return false;
    for (const WorldGroup& group : engine.world->groups()) {
        // The group's box is tested with a fixed radius of 2; each segment's box then uses the
        // projectile's size.
        if (!sphereHitsBox(projectile.position, kGroupProbeRadius, cornersOf(group.bounds.worldCorners))) continue;
        for (const WorldSegment& segment : group.segments) {
            if (strikesSegment(engine, segment, projectile)) return true;
        }
    }
    return false;
}

bool hitsPhysicsObjects(Engine& engine, const Projectile& projectile) {
    // Lets the physics manager show its own effects and sounds for the object it finds struck.
    const ObjectHitFeedback feedback{engine.particles.get(), engine.soundManager.get(), engine.player.get()};
    if (!engine.physics ||
        !engine.physics->projectileTest(feedback, projectile.position, projectile.impulse(), projectile.size)) {
        return false;
    }
    applyHitReaction(engine, projectile);
    return true;
}

// Beyond the first terrain's edge lies the sea, its surface the plane y = 0.
bool hitsGroundBeyondTerrain(Engine& engine, Projectile& projectile) {
    if (!engine.terrains || engine.terrains->count() == 0) return false;
    math::Vec3& at = projectile.position;
    // Only a shot both outside the first terrain's blocks and below y 0 hits the sea.
    if (engine.terrains->terrain(0).blockAt(at.x, at.z) != -1 || at.y >= 0.0f) return false;
    at.y = 0.0f;
    splash(engine, projectile);
    applyHitReaction(engine, projectile);
    return true;
}

bool hitsPlayer(Engine& engine, const Projectile& projectile) {
    Player* player = engine.player.get();
    // Only pawns' projectiles can hit the player, by sphere overlap with the player's radius.
    if (!projectile.firedByPawn || !player ||
        !spheresOverlap(projectile.position, projectile.size, player->position(), player->radius())) {
        return false;
    }
    // Records which pawn fired and which projectile type, so the player's death can be attributed.
    player->killer = projectile.shooter;
    player->hit = true;
    player->hitProjectile = projectile.type;
    applyHitReaction(engine, projectile);
    return true;
}

}  // namespace

void applyHitReaction(Engine& engine, const Projectile& projectile) {
    spawnAt(engine, projectile.hitEffect, projectile.position);
    soundAt(engine, projectile.hitSound, projectile);
    // The blast needs both an exploding type and a physics manager.
    if (projectile.explodes && engine.physics) {
        engine.physics->explode(projectile.position, projectile.explosionSecond, projectile.explosionFirst);
    }
}

bool projectileHits(Engine& engine, Projectile& projectile) {
    // The || chain stops at the first true, so order decides: a shot inside a trunk and below the
    // terrain counts as a tree hit only.
    return hitsPawns(engine, projectile) || hitsTrees(engine, projectile) || hitsTerrain(engine, projectile) || hitsWorld(engine, projectile) ||
           hitsPhysicsObjects(engine, projectile) || hitsGroundBeyondTerrain(engine, projectile) ||
           hitsPlayer(engine, projectile);
}
