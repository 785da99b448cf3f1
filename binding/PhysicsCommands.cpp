// The commands that shove physics objects: a pawn walking into one, and a blast.
#include "actors/PawnList.h"
#include "binding/Commands.h"
#include "engine/Engine.h"
#include "core/Frustum.h"
#include "physics/PhysicsManager.h"

namespace {

// Pawns push with their whole move, ten times as hard as the player.
constexpr float kPawnPushFactor = 1.0f;

// The first object the current pawn's sphere touches takes the push; at most one per call.
void pushObjects(CommandCall& call) {
    const Pawn* pawn = currentPawn(call.engine);
    PhysicsManager* physics = call.engine.physics.get();
    if (!pawn || !physics) return;
    const math::Vec3 impulse = pawn->velocity() * (kPawnPushFactor * static_cast<float>(call.engine.smoothedFrameTime));
    for (int i = 0; i < physics->objectCount(); ++i) {
        if (sphereHitsBox(pawn->position(), pawn->radius(), physics->object(i).bounds.worldCorners)) {
            physics->push(i, impulse);
            return;
        }
    }
}

// A full table of blasts drops the new one, as the manager does for exploding projectiles.
void addExplosion(CommandCall& call) {
    const math::Vec3 position{call.floatArg(0), call.floatArg(1), call.floatArg(2)};
    const float radius = call.floatArg(3);
    const float force = call.floatArg(4);
    if (call.engine.physics) call.engine.physics->explode(position, radius, force);
}

}  // namespace

void addPhysicsCommands(CommandTable& table) {
    table[148] = pushObjects;
    table[166] = addExplosion;
}
