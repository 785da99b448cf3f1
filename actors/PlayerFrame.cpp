#include "actors/PlayerFrame.h"

#include "actors/Player.h"
#include "engine/Engine.h"
#include "physics/CollisionManager.h"
#include "render/Camera.h"
#include "world/TerrainManager.h"

void updatePlayer(Engine& engine) {
    if (!engine.player || engine.cameraMode == Camera::kFixedMode) return;
    const TerrainManager* terrains = engine.terrains.get();
    // Without terrains the ground is flat at 0, as the terrain height query answers.
    const auto groundAt = [terrains](float x, float z) { return terrains ? terrains->heightAt(x, z) : 0.0f; };
    Player& player = *engine.player;
    // Each step of the move looks at the segments around the place it would take the player to: those
    // around where it starts may miss a wall the step reaches, and the player would end inside it.
    const auto collide = [&engine, &player](math::Vec3 predicted) {
        if (!engine.collision) return Player::Contact::kNone;
        const CollisionScene scene = engine.collisionScene();
        gatherCollisionCandidates(*engine.collision, scene, predicted);
        return engine.collision->resolve(scene, predicted, player.velocity(), player.radius());
    };
    player.update(static_cast<float>(engine.smoothedFrameTime), groundAt, collide);
}
