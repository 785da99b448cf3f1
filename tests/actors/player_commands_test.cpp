#include <algorithm>
#include <cmath>

#include "actors/Player.h"
#include "actors/PlayerFrame.h"
#include "binding/ScriptFixture.h"
#include "input/FakeInputSource.h"
#include "input/InputController.h"
#include "render/Camera.h"

namespace {

constexpr float kRadius = Player::kStartRadius;

void expectNear(math::Vec3 actual, math::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A level with a player at the origin facing +z, a camera, and input devices the test controls. No
// terrain is loaded, so the ground is flat at 0.
class PlayerCommands : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        auto owned = std::make_unique<FakeInputSource>();
        devices = owned.get();
        engine->input = std::make_unique<InputController>(std::move(owned));
        ASSERT_TRUE(engine->input->initialiseInput(nullptr, 640, 480, (root / "data" / "keyboard.ini").string()));
        engine->camera = std::make_unique<Camera>();
        engine->player = std::make_unique<Player>();
        engine->smoothedFrameTime = 0.1;
        ASSERT_TRUE(load("INIT [() { }]"));
    }

    Player& player() { return *engine->player; }
    Camera& camera() { return *engine->camera; }

    // The player's and the camera's share of one game frame.
    void frame() {
        updatePlayer(*engine);
        engine->placeCamera();
    }

    void useJoystick(int x, int y, int z, int rotationZ) {
        devices->joystickAttached = true;
        devices->joystick.x = x;
        devices->joystick.y = y;
        devices->joystick.z = z;
        devices->joystick.rz = rotationZ;
        ASSERT_TRUE(engine->input->findJoystick());
        ASSERT_TRUE(engine->input->pollJoystick());
    }

    bool logged(const std::string& line) const {
        const auto& lines = engine->messageLog.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }


    FakeInputSource* devices = nullptr;
};

TEST_F(PlayerCommands, WalkThenStrafeInOneFrameOnlyStrafesAndTheStepIsSpeedTimesFrameTime) {
    ASSERT_TRUE(load("step [() { PlayerWalk(100); PlayerStrafe(50); }]"));
    script->callByName("step");
    EXPECT_TRUE(player().moved);
    frame();
    expectNear(player().position(), {5, kRadius, 0});
    EXPECT_FALSE(player().moved);  // the camera's head bob took it
    frame();
    expectNear(player().position(), {5, kRadius, 0});
}

// The player's yaw is set in radians, the camera's value one turn lower; the view turns with it, so
// walking and looking agree.
TEST_F(PlayerCommands, SetPlayerRotationTurnsPlayerAndViewTogether) {
    command("SetPlayerRotation", {skValue(0.0f), skValue(90.0f), skValue(0.0f)});
    EXPECT_NEAR(player().rotation().y, 1.5708f, 1e-4f);
    EXPECT_NEAR(camera().yawAngle(), -4.7092f, 1e-4f);
    expectNear(camera().look(), {1, 0, 0}, 0.01f);

    frame();  // look follows the new yaw
    command("PlayerMouseView", {});
    command("PlayerWalk", {skValue(10.0f)});
    frame();
    expectNear(player().position(), {1, kRadius, 0}, 0.01f);
}

// Turning by keys sets the rotation from the yaw that the mouse view gave the player, a turn below
// the one it set: the camera's value stays within a turn instead of falling by a turn every frame,
// and the view keeps up with the player (up to the hair by which the camera's wrap of 6.28 misses
// a whole turn).
TEST_F(PlayerCommands, RotationSetEveryFrameKeepsTheCameraYawWithinATurn) {
    ASSERT_TRUE(load("turn [() { SetPlayerRotation(0, playerYaw * 57.29578 + 30, 0); PlayerMouseView(); }]"));
    command("GetMouseData", {});  // the mouse stays still
    for (int frameNumber = 0; frameNumber < 12; ++frameNumber) script->callByName("turn");
    EXPECT_LE(std::abs(camera().yawAngle()), Camera::kYawWrap);
    const float yaw = player().rotation().y;
    expectNear(camera().look(), {std::sin(yaw), 0, std::cos(yaw)}, 0.05f);
}

TEST_F(PlayerCommands, MouseViewTurnsTheCameraByTheMouseAndThePlayerTakesItsYawOnly) {
    devices->mouse.x = 100;
    devices->mouse.y = -50;
    command("GetMouseData", {});
    command("PlayerMouseView", {});
    // Sensitivity 50 turns a thousandth of a radian per count, whatever the frame time.
    EXPECT_NEAR(camera().yawAngle(), 0.1f, 1e-5f);
    EXPECT_NEAR(camera().pitchAngle(), -0.05f, 1e-5f);
    const math::Vec3 rotation = player().rotation();
    EXPECT_NEAR(rotation.y, 0.1f, 1e-5f);
    EXPECT_EQ(rotation.x, 0.0f);

    frame();
    command("PlayerWalk", {skValue(10.0f)});
    frame();
    expectNear(player().position(), {std::sin(0.1f), kRadius, std::cos(0.1f)});
}

TEST_F(PlayerCommands, PlaceLightAndFacePos) {
    command("SetPlayerPosition", {skValue(1.0f), skValue(2.0f), skValue(3.0f)});
    command("FlashLight", {skValue(true)});
    command("PlayerFacePos", {});
    expectNear(player().position(), {1, 2, 3});
    EXPECT_TRUE(player().lightOn);
}

struct StickMoveCase {
    const char* name;
    const char* command;
    int x, y, z, rotationZ;
    math::Vec3 velocity;  // at yaw 0: look +z, side +x; back 5, forward 7, side 3
};

constexpr int kHigh = 40001;
constexpr int kLow = 9999;
constexpr int kMid = 32767;

const StickMoveCase kStickMoves[] = {
    {"left forward and sideways walks forward", "LeftJoyStickMove", kHigh, kLow, kMid, kMid, {0, 0, 7}},
    {"left sideways high strafes right", "LeftJoyStickMove", kHigh, kMid, kMid, kMid, {3, 0, 0}},
    {"left sideways low strafes left", "LeftJoyStickMove", kLow, kMid, kMid, kMid, {-3, 0, 0}},
    {"left back walks backwards", "LeftJoyStickMove", kMid, kHigh, kMid, kMid, {0, 0, -5}},
    {"left at the thresholds is centred", "LeftJoyStickMove", 40000, 10000, kMid, kMid, {0, 0, 0}},
    {"left ignores the right stick", "LeftJoyStickMove", kMid, kMid, kHigh, kLow, {0, 0, 0}},
    {"right sideways and forward strafes only", "RightJoyStickMove", kMid, kMid, kHigh, kLow, {3, 0, 0}},
    {"right sideways low strafes left", "RightJoyStickMove", kMid, kMid, kLow, kHigh, {-3, 0, 0}},
    {"right back walks backwards", "RightJoyStickMove", kMid, kMid, kMid, kHigh, {0, 0, -5}},
    {"right forward walks forward", "RightJoyStickMove", kMid, kMid, kMid, kLow, {0, 0, 7}},
    {"right at the thresholds is centred", "RightJoyStickMove", kHigh, kLow, 10000, 40000, {0, 0, 0}},
};

TEST_F(PlayerCommands, JoystickMovesFollowTheirAxesInOrder) {
    for (const StickMoveCase& c : kStickMoves) {
        SCOPED_TRACE(c.name);
        player().clearMotion();
        player().moved = false;
        useJoystick(c.x, c.y, c.z, c.rotationZ);
        command(c.command, {skValue(5.0f), skValue(7.0f), skValue(3.0f)});
        expectNear(player().velocity(), c.velocity);
        EXPECT_EQ(player().moved, !(c.velocity == math::Vec3{}));
    }
}

struct StickViewCase {
    const char* name;
    const char* command;
    float firstRate, secondRate;
    int x, y, z, rotationZ;
    float yaw, pitch;  // of the camera after one call at 0.1 s
};

const StickViewCase kStickViews[] = {
    {"left turns right and pitches down", "LeftJoyStickView", 2.0f, 1.0f, kHigh, kLow, kMid, kMid, 0.1f, -0.2f},
    {"left turns left and pitches up", "LeftJoyStickView", 2.0f, 1.0f, kLow, kHigh, kMid, kMid, -0.1f, 0.2f},
    {"left pitch past the limit is refused", "LeftJoyStickView", 20.0f, 1.0f, kHigh, kHigh, kMid, kMid, 0.1f, 0.0f},
    {"right uses one rate for both", "RightJoyStickView", 3.0f, 99.0f, kMid, kMid, kLow, kHigh, -0.3f, 0.3f},
    {"right at the thresholds is centred", "RightJoyStickView", 3.0f, 0.0f, kHigh, kHigh, 40000, 10000, 0.0f, 0.0f},
};

TEST_F(PlayerCommands, JoystickViewsTurnTheCameraAndThePlayerFollows) {
    for (const StickViewCase& c : kStickViews) {
        SCOPED_TRACE(c.name);
        camera().resetCamera();
        player().setRotation(0, 1.0f, 0);
        useJoystick(c.x, c.y, c.z, c.rotationZ);
        command(c.command, {skValue(c.firstRate), skValue(c.secondRate)});
        EXPECT_NEAR(camera().yawAngle(), c.yaw, 1e-5f);
        EXPECT_NEAR(camera().pitchAngle(), c.pitch, 1e-5f);
        EXPECT_NEAR(player().rotation().y, c.yaw, 1e-5f);
    }
}

// The second value of the right stick's view is read though unused: a call without it is an error.
TEST_F(PlayerCommands, RightJoyStickViewNeedsBothArguments) {
    ASSERT_TRUE(load("call [() { RightJoyStickView(1.0); }]"));
    useJoystick(kMid, kMid, kHigh, kMid);
    script->callByName("call");
    EXPECT_TRUE(logged("Low Level Script Error - Order:"));
    EXPECT_TRUE(quitPosted());
    EXPECT_EQ(camera().yawAngle(), 0.0f);
}

TEST_F(PlayerCommands, WithoutAPlayerOrWeaponsTheCommandsDoNothing) {
    engine->player.reset();
    useJoystick(kHigh, kLow, kHigh, kLow);
    ASSERT_TRUE(load("call [() { PlayerWalk(1); PlayerStrafe(1); PlayerMouseView(); SetPlayerRotation(0, 90, 0);\n"
                     " SetPlayerPosition(1, 2, 3); FlashLight(true); LeftJoyStickMove(1, 2, 3);\n"
                     " RightJoyStickMove(1, 2, 3); LeftJoyStickView(1, 2); RightJoyStickView(1, 2); }]"));
    script->callByName("call");
    updatePlayer(*engine);
    command("FireBullet", {skValue(0)});
}

TEST_F(PlayerCommands, FieldsReadAndSetThePlayer) {
    player().setPosition({1.5f, 2.5f, 3.5f});
    player().setRotation(0, 0.75f, 0);
    ASSERT_TRUE(load("set [() { Jump = true; setCrouch = 1; playerHearing = 5.9; }]"));
    script->callByName("set");
    EXPECT_TRUE(player().jumping);
    EXPECT_TRUE(player().crouching);
    EXPECT_EQ(player().hearing, 5.0f);
    EXPECT_EQ(field("crouching").asInt(), 1);
    EXPECT_EQ(field("playerX").asFloat(), 1.5f);
    EXPECT_EQ(field("playerY").asFloat(), 2.5f);
    EXPECT_EQ(field("playerZ").asFloat(), 3.5f);
    EXPECT_EQ(field("playerYaw").asFloat(), 0.75f);
    // No pawn has hit the player yet.
    EXPECT_EQ(field("playerKiller").asInt(), -1);
    EXPECT_EQ(field("playerHitProj").asInt(), -1);
    EXPECT_EQ(field("playerState").asInt(), 0);
}

// Walking drives the head bob through the moved flag: with speed 10 and 0.1 s frames the phase
// passes half a stride on the fourth frame, which alone reads as a step. A jump has no bob.
TEST_F(PlayerCommands, WalkingStepsOnceEveryHalfStrideButNotWhileJumping) {
    ASSERT_TRUE(load("steps [:]\n"
                     "walk [() { PlayerWalk(10); }]\n"
                     "note [() { steps = steps # Stepping; }]"));
    player().headBobSpeed = 10.0f;
    for (int frameNumber = 0; frameNumber < 5; ++frameNumber) {
        script->callByName("walk");
        frame();
        script->callByName("note");
    }
    EXPECT_EQ(std::string(field("steps").asText().c_str()), ":falsefalsefalsetruefalse");

    ASSERT_TRUE(load("steps [:]\n"
                     "walk [() { PlayerWalk(10); Jump = true; }]\n"
                     "note [() { steps = steps # Stepping; }]"));
    for (int frameNumber = 0; frameNumber < 5; ++frameNumber) {
        script->callByName("walk");
        frame();
        script->callByName("note");
    }
    EXPECT_EQ(std::string(field("steps").asText().c_str()), ":falsefalsefalsefalsefalse");
}

// A fixed camera holds the player where it is: no move and no fall to the ground.
TEST_F(PlayerCommands, FixedCameraSkipsThePlayerUpdate) {
    player().setPosition({0, 50, 0});
    engine->cameraMode = Camera::kFixedMode;
    command("PlayerWalk", {skValue(10.0f)});
    updatePlayer(*engine);
    expectNear(player().position(), {0, 50, 0});
    engine->cameraMode = Camera::kFirstPersonMode;
    updatePlayer(*engine);
    expectNear(player().position(), {0, kRadius, 1});
}

}  // namespace
