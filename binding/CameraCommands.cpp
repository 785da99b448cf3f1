// Moving the camera from scripts.
#include "binding/Commands.h"
#include "engine/Engine.h"
#include "render/Camera.h"

namespace {

void camToPos(CommandCall& call) {
    const math::Vec3 stored{call.floatArg(0), call.floatArg(1), call.floatArg(2)};
    // Without a camera, the position is ignored.
    if (call.engine.camera) call.engine.camera->setPosition(stored);
}

float frameStep(const CommandCall& call) {
    return call.floatArg(0) * static_cast<float>(call.engine.smoothedFrameTime);
}

void cameraMove(CommandCall& call) {
    const float distance = frameStep(call);
    if (call.engine.camera) call.engine.camera->walk(distance);
}

void cameraStrafe(CommandCall& call) {
    const float distance = frameStep(call);
    if (call.engine.camera) call.engine.camera->strafe(distance);
}

}  // namespace

// Slots 6, 7 and 10 are the places of CamToPos, CameraMove and CameraStrafe in the command-name
// list.
void addCameraCommands(CommandTable& table) {
    table[6] = camToPos;
    table[7] = cameraMove;
    table[10] = cameraStrafe;
}
