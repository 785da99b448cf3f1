#include <cmath>

#include "engine/EngineFixture.h"
#include "render/Camera.h"

namespace {

TEST_F(EngineFixture, StartupInitialisesTheCameraWithTheConfiguredLens) {
    useDevice(true);
    writeFile("data/configure.orv", "FARNEARFOV# 100.0 1.0 1.2");
    Engine engine(root.string());
    engine.mainLoop(platformWith(1), 800, 600, false);
    ASSERT_NE(engine.camera, nullptr);
    const math::Matrix& p = engine.camera->projection();
    EXPECT_FLOAT_EQ(p.m[1][1], 1.0f / std::tan(0.6f));
    EXPECT_FLOAT_EQ(p.m[0][0], p.m[1][1] * 600.0f / 800.0f);
    EXPECT_FLOAT_EQ(p.m[2][2], 100.0f / 99.0f);
}

// A near distance of 0 makes no projection: start-up ends at the camera, before the render states.
TEST_F(EngineFixture, UnusableLensEndsStartupWithTheCameraMessage) {
    useDevice(true);
    writeFile("data/configure.orv", "FARNEARFOV# 564.0 0.0 1.0");
    {
        Engine engine(root.string());
        engine.mainLoop(platformWith(0), 640, 480, false);
        EXPECT_NE(engine.camera, nullptr);
        EXPECT_EQ(engine.renderStateTables, nullptr);
    }
    // Whatever start-up logged before, the camera's failure is its last line.
    const std::vector<std::string> lines = readLines("errors.log");
    const std::vector<std::string> ending = {"Could Not Init Camera.", "---------------------", "Shutting Down Engine."};
    ASSERT_GE(lines.size(), ending.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - ending.size(), lines.end()), ending);
}

}  // namespace
