// What lies around the pawns: which pawn the player touches, which pawn or piece of scenery the
// current one bumps into, the direction of the player, and the camera placed from a pawn's spot in
// the pawns file.
#include <cmath>
#include <optional>

#include "actors/PawnList.h"
#include "actors/Player.h"
#include "binding/PawnCommands.h"
#include "engine/Engine.h"
#include "core/Frustum.h"
#include "math/Transform.h"
#include "physics/WorldManager.h"

namespace {

constexpr int kCameraLooksAtTarget = 1;

// The one argument larger than both others; 0 when no single one is.
float uniqueLargest(float a, float b, float c) {
    if (a > b && a > c) return a;
    if (b > a && b > c) return b;
    if (c > a && c > b) return c;
    return 0.0f;
}

// The script name of the last colliding pawn that the player's sphere of that radius touches.
void traceToActor(CommandCall& call) {
    const float reach = uniqueLargest(call.floatArg(0), call.floatArg(1), call.floatArg(2));
    call.result = skValue(skText("NULL"));
    if (!call.engine.player || !call.engine.pawns) return;
    const math::Vec3 from = call.engine.player->position();
    const PawnList& pawns = *call.engine.pawns;
    for (int i = 0; i < pawns.count(); ++i) {
        const Pawn& pawn = pawns.pawn(i);
        if (pawn.collide && spheresOverlap(from, reach, pawn.worldSphereCentre(), pawn.radius())) {
            call.result = skValue(skText(pawn.scriptName().c_str()));
        }
    }
}

// The yaw towards the last other pawn touching the current one; -1 when none does.
void collidedPawn(CommandCall& call) {
    call.result = skValue(-1);
    const Pawn* self = currentPawn(call.engine);
    if (!self) return;
    const PawnList& pawns = *call.engine.pawns;
    const math::Vec3 here = self->position();
    std::optional<math::Vec3> touched;
    for (int i = 0; i < pawns.count(); ++i) {
        const Pawn& pawn = pawns.pawn(i);
        if (&pawn != self && spheresOverlap(here, self->radius(), pawn.position(), pawn.radius())) {
            touched = pawn.position();
        }
    }
    if (!touched) return;
    const math::Vec3 d = *touched - here;
    if (math::length(d) > 0.0f) call.result = skValue(std::atan2(d.x, d.z));
}

// True at the first segment the current pawn's sphere touches, looked for only in the groups whose
// box the sphere touches.
void worldCollide(CommandCall& call) {
    call.result = skValue(false);
    const Pawn* pawn = currentPawn(call.engine);
    if (!pawn || !call.engine.world) return;
    const math::Vec3 centre = pawn->worldSphereCentre();
    const float radius = pawn->radius();
    for (const WorldGroup& group : call.engine.world->groups()) {
        if (!sphereHitsBox(centre, radius, group.bounds.worldCorners)) continue;
        for (const WorldSegment& segment : group.segments) {
            if (sphereHitsBox(centre, radius, segment.bounds.worldCorners)) {
                call.result = skValue(true);
                return;
            }
        }
    }
}

void getOrientToPos(CommandCall& call) {
    const math::Vec3 from{call.floatArg(0), call.floatArg(1), call.floatArg(2)};
    call.result = skValue(0);
    if (!call.engine.player) return;
    const math::Vec3 d = call.engine.player->position() - from;
    if (math::length(d) > 0.0f) call.result = skValue(std::atan2(d.x, d.z));
}

// Eye and target are given relative to the current pawn's placement in the pawns file.
void camLookAtPawn(CommandCall& call) {
    const math::Vec3 eye{call.floatArg(0), call.floatArg(1), call.floatArg(2)};
    const math::Vec3 target{call.floatArg(3), call.floatArg(4), call.floatArg(5)};
    const Pawn* pawn = currentPawn(call.engine);
    Player* player = call.engine.player.get();
    if (!pawn || !player) return;
    player->cameraPosition = math::vec3TransformCoord(eye, pawn->reference());
    player->cameraTarget = math::vec3TransformCoord(target, pawn->reference());
    call.engine.cameraMode = kCameraLooksAtTarget;
}

}  // namespace

void addPawnQueryCommands(CommandTable& table) {
    table[23] = camLookAtPawn;
    table[38] = traceToActor;
    table[128] = getOrientToPos;
    table[152] = collidedPawn;
    table[164] = worldCollide;
}
