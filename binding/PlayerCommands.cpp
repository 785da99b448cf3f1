// Steering the player from scripts: walking and strafing for one frame, facing, placing, and the
// player's light. Without a player in the level these do nothing; the view still turns the camera.
#include "binding/PlayerCommands.h"

#include "actors/Player.h"
#include "engine/Engine.h"
#include "input/InputController.h"
#include "math/Angles.h"
#include "render/Camera.h"

namespace {

// The camera keeps the player's yaw one turn lower.
constexpr float kCameraYawTurn = 6.28f;

void playerWalk(CommandCall& call) {
    const float speed = call.floatArg(0);
    if (call.engine.player) call.engine.player->walk(speed);
}

void playerStrafe(CommandCall& call) {
    const float speed = call.floatArg(0);
    if (call.engine.player) call.engine.player->strafe(speed);
}

void playerMouseView(CommandCall& call) {
    Engine& engine = call.engine;
    if (!engine.camera) return;
    if (const InputController* input = engine.input.get()) {
        engine.camera->mouseLook(static_cast<float>(input->mouseDeltaX()), static_cast<float>(input->mouseDeltaY()),
                                 input->mouseSensitivity);
    }
    turnPlayerToCamera(engine);
}

// The camera's view turns with its yaw value, so the player does not walk one way while looking
// another; and the value wraps as every camera turn does, so a script that sets the rotation every
// frame does not drive it a turn further each time.
void turnCameraTo(Camera& camera, float yaw) { camera.yaw(yaw - camera.yawAngle()); }

void setPlayerRotation(CommandCall& call) {
    const float pitch = call.floatArg(0) * math::kRadiansPerDegree;
    const float yaw = call.floatArg(1) * math::kRadiansPerDegree;
    const float roll = call.floatArg(2) * math::kRadiansPerDegree;
    if (call.engine.player) call.engine.player->setRotation(pitch, yaw, roll);
    if (call.engine.camera) turnCameraTo(*call.engine.camera, yaw - kCameraYawTurn);
}

void setPlayerPosition(CommandCall& call) {
    const math::Vec3 position{call.floatArg(0), call.floatArg(1), call.floatArg(2)};
    if (call.engine.player) call.engine.player->setPosition(position);
}

// Accepted and ignored, so scripts that call it run on.
void playerFacePos(CommandCall&) {}

void flashLight(CommandCall& call) {
    const bool on = call.boolArg(0);
    if (call.engine.player) call.engine.player->lightOn = on;
}

}  // namespace

void turnPlayerToCamera(Engine& engine) {
    if (engine.player && engine.camera) engine.player->setRotation(0.0f, engine.camera->yawAngle(), 0.0f);
}

void addPlayerCommands(CommandTable& table) {
    table[48] = playerWalk;
    table[49] = playerStrafe;
    table[50] = playerMouseView;
    table[141] = playerFacePos;
    table[142] = setPlayerRotation;
    table[147] = flashLight;
    table[160] = setPlayerPosition;
    addJoystickCommands(table);
}
