#include "ScriptFixture.h"
#include "render/Camera.h"

namespace {

class CameraCommands : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        engine->camera = std::make_unique<Camera>();
        engine->smoothedFrameTime = 0.5;
    }
    void run(const std::string& body) {
        ASSERT_TRUE(load("INIT [() { " + body + " }]"));
        script->runOrder();
        ASSERT_FALSE(quitPosted()) << body;
    }
    Camera& camera() { return *engine->camera; }
};

void expectNear(const math::Vec3& actual, const math::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraCommands, CamToPosStoresThePositionUnchanged) {
    run("CamToPos(1, -2, 3.5);");
    expectNear(camera().position(), {1, -2, 3.5f});
}

// Speed x smoothed frame time along the look or right direction, flattened to the ground, from the
// start position (0, -36, 0); the camera is turned and tilted first so the flattening shows.
TEST_F(CameraCommands, MoveAndStrafeGoAlongTheGroundByFrameTime) {
    const struct {
        const char* call;
        bool alongLook;
    } cases[] = {{"CameraMove(10);", true}, {"CameraStrafe(10);", false}};
    for (const auto& c : cases) {
        camera().resetCamera();
        camera().setPosition({0, -36, 0});
        camera().yaw(0.5f);
        camera().pitch(0.3f);
        const math::Vec3 direction = c.alongLook ? camera().look() : camera().right();
        run(c.call);
        expectNear(camera().position(), {direction.x * 5, -36, direction.z * 5});
        expectNear(camera().previousPosition(), {0, -36, 0});
        script.reset();
    }
}

}  // namespace
