// Steering the player with the two sticks of the last joystick snapshot: each stick walks and strafes
// the player or turns and pitches the view. A stick counts as pushed only near either end of its
// range, so a worn stick that rests off centre does not creep.
#include "actors/Player.h"
#include "binding/PlayerCommands.h"
#include "engine/Engine.h"
#include "input/InputController.h"
#include "render/Camera.h"

namespace {

constexpr int kPushedHigh = 40000;  // above this
constexpr int kPushedLow = 10000;   // below this
constexpr int kCentred = 32767;

bool high(int axis) { return axis > kPushedHigh; }
bool low(int axis) { return axis < kPushedLow; }

// The four stick axes; centred while there is no input controller.
struct Sticks {
    int x = kCentred;
    int y = kCentred;
    int z = kCentred;
    int rotationZ = kCentred;
};

Sticks sticksOf(const Engine& engine) {
    const InputController* input = engine.input.get();
    if (!input) return {};
    return {input->joystickX(), input->joystickY(), input->joystickZ(), input->joystickRotationZ()};
}

// Speeds of a move command: back is walked backwards, side is strafed either way.
struct MoveSpeeds {
    float back;
    float forward;
    float side;
};

MoveSpeeds moveSpeedsOf(const CommandCall& call) { return {call.floatArg(0), call.floatArg(1), call.floatArg(2)}; }

// The left stick tests its axes independently, the side axis first, so pushing forward and sideways
// at once walks forward: the later test replaces the velocity.
void leftJoyStickMove(CommandCall& call) {
    const MoveSpeeds speeds = moveSpeedsOf(call);
    Player* player = call.engine.player.get();
    if (!player) return;
    const Sticks sticks = sticksOf(call.engine);
    if (high(sticks.x)) player->strafe(speeds.side);
    if (low(sticks.x)) player->strafe(-speeds.side);
    if (high(sticks.y)) player->walk(-speeds.back);
    if (low(sticks.y)) player->walk(speeds.forward);
}

// The right stick makes one choice, the side axis first, so pushing it sideways strafes only.
void rightJoyStickMove(CommandCall& call) {
    const MoveSpeeds speeds = moveSpeedsOf(call);
    Player* player = call.engine.player.get();
    if (!player) return;
    const Sticks sticks = sticksOf(call.engine);
    if (high(sticks.z)) {
        player->strafe(speeds.side);
    } else if (low(sticks.z)) {
        player->strafe(-speeds.side);
    } else if (high(sticks.rotationZ)) {
        player->walk(-speeds.back);
    } else if (low(sticks.rotationZ)) {
        player->walk(speeds.forward);
    }
}

// +1 pushed high, -1 pushed low, 0 centred.
float pushOf(int axis) { return high(axis) ? 1.0f : low(axis) ? -1.0f : 0.0f; }

// Rates are radians per second of the smoothed frame time. The camera refuses a pitch that would
// reach its limits.
void viewWithStick(Engine& engine, int turnAxis, int pitchAxis, float yawRate, float pitchRate) {
    if (!engine.camera) return;
    const float dt = static_cast<float>(engine.smoothedFrameTime);
    if (const float turn = pushOf(turnAxis)) engine.camera->yaw(turn * yawRate * dt);
    if (const float tilt = pushOf(pitchAxis)) engine.camera->pitch(tilt * pitchRate * dt);
    turnPlayerToCamera(engine);
}

void leftJoyStickView(CommandCall& call) {
    const float pitchRate = call.floatArg(0);
    const float yawRate = call.floatArg(1);
    const Sticks sticks = sticksOf(call.engine);
    viewWithStick(call.engine, sticks.x, sticks.y, yawRate, pitchRate);
}

// The second argument is read, as scripts pass it, and has no use.
void rightJoyStickView(CommandCall& call) {
    const float rate = call.floatArg(0);
    call.floatArg(1);
    const Sticks sticks = sticksOf(call.engine);
    viewWithStick(call.engine, sticks.z, sticks.rotationZ, rate, rate);
}

}  // namespace

void addJoystickCommands(CommandTable& table) {
    table[111] = leftJoyStickMove;
    table[112] = rightJoyStickView;
    table[113] = rightJoyStickMove;
    table[114] = leftJoyStickView;
}
