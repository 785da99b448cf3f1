// Animating the current pawn and asking after its bones.
#include <cmath>

#include "actors/PawnList.h"
#include "actors/Player.h"
#include "binding/PawnCommands.h"
#include "engine/Engine.h"
#include "math/Rotation.h"
#include "models/AnimatedModel.h"

namespace {

Pawn* current(const CommandCall& call) { return currentPawn(call.engine); }

AnimatedModel* currentModel(const CommandCall& call) {
    const Pawn* pawn = current(call);
    return pawn ? pawn->model() : nullptr;
}

void playAnimation(CommandCall& call) {
    const int track = call.intArg(0);
    const float speed = call.floatArg(1);
    const float weight = call.floatArg(2);
    const bool enable = call.boolArg(3);
    if (Pawn* pawn = current(call)) {
        pawn->tracks().disableCurrent();
        pawn->tracks().setTrack(track, weight, speed, enable);
    }
}

// Track B ends up current, holding `blend` of the pose.
void blendAnimation(CommandCall& call) {
    const int first = call.intArg(0);
    const int second = call.intArg(1);
    const float speed = call.floatArg(2);
    const float blend = call.floatArg(3);
    if (Pawn* pawn = current(call)) {
        pawn->tracks().setTrack(first, 1.0f - blend, speed, true);
        pawn->tracks().setTrack(second, blend, speed, true);
    }
}

void disableAllTracks(CommandCall& call) {
    if (Pawn* pawn = current(call)) pawn->tracks().disableAll();
}

// An axis other than 0, 1 or 2 gives no result.
void bonePos(CommandCall& call) {
    const std::string bone = call.nameArg(0);
    const int axis = call.intArg(1);
    const AnimatedModel* model = currentModel(call);
    if (!model || axis < 0 || axis > 2) return;
    const math::Vec3 position = model->bonePosition(bone);
    call.result = skValue(axis == 0 ? position.x : axis == 1 ? position.y : position.z);
}

void boneToPos(CommandCall& call) {
    const std::string bone = call.nameArg(0);
    const float yaw = call.floatArg(1);
    const float pitch = call.floatArg(2);
    const float roll = call.floatArg(3);
    if (AnimatedModel* model = currentModel(call)) {
        model->setBoneRotation(bone, math::matrixRotationYawPitchRoll(yaw, pitch, roll));
    }
}

// The yaw a bone would have to turn by, relative to the pawn, to face the player; the bone itself
// plays no part. The integer 0 stands for "no direction" when the pawn stands on the player.
void boneYawToPlayer(CommandCall& call) {
    call.nameArg(0);
    const Pawn* pawn = current(call);
    if (!pawn) return;
    call.result = skValue(0);
    if (!call.engine.player) return;
    const math::Vec3 d = call.engine.player->position() - pawn->position();
    if (math::length(d) > 0.0f) call.result = skValue(std::atan2(d.x, d.z) - pawn->rotation().y);
}

}  // namespace

void addPawnAnimationCommands(CommandTable& table) {
    table[9] = bonePos;
    table[19] = playAnimation;
    table[20] = blendAnimation;
    table[25] = boneToPos;
    table[53] = boneYawToPlayer;
    table[130] = disableAllTracks;
}
