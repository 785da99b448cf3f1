// Starting and moving particle effects: at a point, at a bone of the current pawn, and where a
// projectile last struck it. An instance is what starting gave back, -1 when nothing started.
#include "actors/PawnList.h"
#include "actors/Player.h"
#include "actors/WeaponsManager.h"
#include "binding/Commands.h"
#include "engine/Engine.h"
#include "models/AnimatedModel.h"
#include "math/Transform.h"
#include "particles/ParticleSystemManager.h"

namespace {

constexpr int kNoInstance = -1;

const AnimatedModel* currentModel(const CommandCall& call) {
    const Pawn* pawn = currentPawn(call.engine);
    return pawn ? pawn->model() : nullptr;
}

math::Vec3 pointArg(const CommandCall& call, int first) {
    const float x = call.floatArg(first);
    const float y = call.floatArg(first + 1);
    return {x, y, call.floatArg(first + 2)};
}

int startEffect(CommandCall& call, const std::string& name, math::Vec3 at) {
    ParticleSystemManager* particles = call.engine.particles.get();
    return particles ? particles->spawnEffectByName(call.engine.hashManager.get(), at, name) : kNoInstance;
}

bool moveEffect(CommandCall& call, int instance, math::Vec3 to) {
    ParticleSystemManager* particles = call.engine.particles.get();
    return particles && particles->positionEffect(instance, to);
}

void particleEffect(CommandCall& call) {
    const std::string name = call.nameArg(0);
    const math::Vec3 at = pointArg(call, 1);
    call.result = skValue(startEffect(call, name, at));
}

// Instance -1 leaves the result as it was.
void positionParticle(CommandCall& call) {
    const int instance = call.intArg(0);
    const math::Vec3 to = pointArg(call, 1);
    if (instance != kNoInstance) call.result = skValue(moveEffect(call, instance, to));
}

void addParticleBone(CommandCall& call) {
    const std::string name = call.nameArg(0);
    const std::string bone = call.nameArg(1);
    if (const AnimatedModel* model = currentModel(call)) {
        call.result = skValue(startEffect(call, name, model->bonePosition(bone)));
    }
}

void posParticleBone(CommandCall& call) {
    const int instance = call.intArg(0);
    const std::string bone = call.nameArg(1);
    const AnimatedModel* model = currentModel(call);
    if (instance != kNoInstance && model) call.result = skValue(moveEffect(call, instance, model->bonePosition(bone)));
}

// The hit bone is consumed: one hit starts one effect.
void boneParticle(CommandCall& call) {
    const std::string name = call.nameArg(0);
    Pawn* pawn = currentPawn(call.engine);
    if (!pawn || pawn->hit.bone == -1 || !pawn->model()) return;
    const int bone = pawn->hit.bone;
    pawn->hit.bone = -1;
    call.result = skValue(startEffect(call, name, pawn->model()->paletteBonePosition(bone)));
}

// The point is in the muzzle's frame of the last weapon draw; the effect drifts along the player's side.
void playerParticle(CommandCall& call) {
    const std::string name = call.nameArg(0);
    const math::Vec3 local = pointArg(call, 1);
    const math::Matrix muzzle = call.engine.weapons ? call.engine.weapons->flashMatrix() : math::matrixIdentity();
    const int instance = startEffect(call, name, math::vec3TransformCoord(local, muzzle));
    ParticleSystemManager* particles = call.engine.particles.get();
    if (particles && call.engine.player) particles->setEffectAcceleration(instance, call.engine.player->side());
    call.result = skValue(instance);
}

}  // namespace

void addParticleCommands(CommandTable& table) {
    table[47] = particleEffect;
    table[61] = boneParticle;
    table[108] = positionParticle;
    table[131] = posParticleBone;
    table[132] = addParticleBone;
    table[153] = playerParticle;
}
