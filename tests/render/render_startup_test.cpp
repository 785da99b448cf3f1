/*
 * Starts a whole engine from a one-line configuration file and runs it. Each test can look at the
 * engine before it is destroyed, and afterwards only the start-up part of the error log is kept. A
 * test must set inspect before calling startWith: the callback runs while the engine exists, but
 * the log is read only after the engine is gone. The tests check what a usable configuration
 * builds, and that each failing step logs its messages and stops the steps after it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "RenderGl.h"
#include "render/EffectsManager.h"
#include "render/RenderTarget.h"

namespace {

using Lines = std::vector<std::string>;

// The lines a start-up writes after the configuration line, up to the shutdown lines.
Lines startupTail(const Lines& log) {
    // If the configuration line is missing the result is empty. If the separator is missing, to is
    // end and the tail runs to the log's last line.
    const auto from = std::find(log.begin(), log.end(), "Loaded Configuration from File.");
    const auto to = std::find(log.begin(), log.end(), "---------------------");
    return from == log.end() ? Lines{} : Lines(from + 1, to);
}

class RenderStartupTest : public RenderGlFixture {
protected:
    Lines startWith(const std::string& configuration) {
        writeFile("data/configure.orv", configuration);
        {
            // The engine is destroyed when this block ends, so errors.log holds everything it
            // wrote before it is read below.
            Engine engine(root.string());
            engine.mainLoop(platformOnWindow(1), kScreenSize, kScreenSize, false);
            inspect(engine);
        }
        return startupTail(readLines("errors.log"));
    }
    // Does nothing by default.
    std::function<void(Engine&)> inspect = [](Engine&) {};
};

TEST_F(RenderStartupTest, UsableConfigurationBuildsTargetsEffectsAndSurfaces) {
    inspect = [](Engine& engine) {
        for (const auto& target : engine.glowTargets) ASSERT_TRUE(target && target->texture());
        EXPECT_EQ(engine.glowTargets[0]->texture()->levelCount(), 9);  // 256 down to 1
        EXPECT_EQ(engine.shadowTargets[0]->texture()->width(), 64);
        EXPECT_EQ(engine.shadowTargets[1]->texture()->levelCount(), 1);
        EXPECT_EQ(engine.effectsManager->count(), 15);
        EXPECT_EQ(engine.effects.toon, 14);
        EXPECT_NE(engine.primarySurfaces.backBuffer, nullptr);
        // Half plus half a texel of a 1024 map: 0.5 + 0.5 / 1024 = 0.50048828125.
        EXPECT_FLOAT_EQ(engine.frame.textureAdjust[1].m[3][0], 0.5f + 0.5f / 1024.0f);
    };
    const Lines tail = startWith("MAXPAWNS# 7");
    for (const std::string& line : tail) {
        EXPECT_EQ(line.find("Failed To"), std::string::npos) << line;
        EXPECT_EQ(line.find("Could Not Effect"), std::string::npos) << line;
        EXPECT_EQ(line.find("Could Not Obtain"), std::string::npos) << line;
    }
}

// Each failure ends start-up with the target's own reason, then the step's message; what comes after
// is never created.
TEST_F(RenderStartupTest, FailuresStopAtTheirStepWithTheirMessages) {
    struct Case {
        std::string configuration;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"GLOWTARGET# 0 0", {"Could Not Create Render Targets.", "Failed To Init Glow Target One."}},
        {"PROJECTTARGET# 2 0", {"Could Not Create Render Targets.", "Failed To Init Shadow Target Two."}},
        {"SHADOWTARGET# 1 0", {"Could Not Create Render Targets.", "Failed To Init Shadow Target One."}},
        {"MAXEFFECTS# 14", {"Failed To Load All Effects."}},
    };
    for (const Case& c : cases) {
        bool effectsLoaded = true;
        inspect = [&](Engine& engine) { effectsLoaded = engine.effectsManager->count() > 0; };
        EXPECT_EQ(startWith(c.configuration), c.expected) << c.configuration;
        // rfind at position 0 is a prefix test, so only the MAXEFFECTS case expects effects
        // loaded. The target cases must stop before any effect exists.
        EXPECT_EQ(effectsLoaded, c.configuration.rfind("MAXEFFECTS#", 0) == 0) << c.configuration;
    }
}

TEST_F(RenderStartupTest, MissingEffectFileIsNamedBeforeTheStartupFailure) {
    // With this file gone, two effects load before the failure and the back buffer is never taken.
    std::filesystem::remove(root / "shaders" / "water.fx");
    inspect = [](Engine& engine) {
        EXPECT_EQ(engine.effectsManager->count(), 2);
        EXPECT_EQ(engine.primarySurfaces.backBuffer, nullptr);
    };
    EXPECT_EQ(startWith("MAXPAWNS# 7"), (Lines{"Could Not Effect:", "water.fx", "Failed To Load All Effects."}));
}

}  // namespace
