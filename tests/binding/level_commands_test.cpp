/*
 * Runs LoadWorldFile and NewWorld from a game script, either with no level file or with an empty
 * one whose seven sub-loaders are all stubbed to succeed. Each case checks the failure line in the
 * log, the quit, the resulting mode and the levelLoaded flag.
 */
#include "ScriptFixture.h"

namespace {

struct LevelCommandCase {
    const char* name;
    const char* command;
    bool levelLoads;
    int mode;
};

// Lets gtest print a failing case by its name instead of the struct's bytes.
void PrintTo(const LevelCommandCase& c, std::ostream* out) { *out << c.name; }

class LevelCommands : public ScriptFixture, public testing::WithParamInterface<LevelCommandCase> {};

// Both commands load the same way; only "LoadWorldFile" goes back to the menu, loaded or not.
TEST_P(LevelCommands, FailureEndsTheProgram) {
    const LevelCommandCase& c = GetParam();
    if (c.levelLoads) {
        writeFile("data/level.orv", "");
        LevelSubLoaders& l = engine->levelLoaders;
        // Each sub-loader is replaced so that an empty file counts as a complete level.
        for (LevelSubLoaders::FileLoad* load : {&l.terrain, &l.pawns, &l.points, &l.world, &l.triggers, &l.physics,
                                               &l.foliage}) {
            *load = [](const std::string&) { return true; };
        }
    }
    // Starting in game mode makes LoadWorldFile's move back to the menu visible, while NewWorld
    // leaves the mode as it is.
    engine->mode = Engine::kGameMode;
    ASSERT_TRUE(load(std::string("INIT [() { ") + c.command + "(\"level.orv\"); }]"));
    script->runOrder();
    const auto& lines = engine->messageLog.lines();
    // The exact line is searched for anywhere in the log, since other lines may come before or
    // after it.
    const bool failureLogged = std::find(lines.begin(), lines.end(), "Failed to Load Level.") != lines.end();
    EXPECT_EQ(failureLogged, !c.levelLoads);
    EXPECT_EQ(quitPosted(), !c.levelLoads);
    EXPECT_EQ(engine->mode, c.mode);
    EXPECT_EQ(engine->levelLoaded, c.levelLoads);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelCommands,
                         testing::Values(LevelCommandCase{"load_fails", "LoadWorldFile", false, Engine::kMenuMode},
                                         LevelCommandCase{"load_succeeds", "LoadWorldFile", true, Engine::kMenuMode},
                                         LevelCommandCase{"new_world_fails", "NewWorld", false, Engine::kGameMode},
                                         LevelCommandCase{"new_world_succeeds", "NewWorld", true, Engine::kGameMode}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
