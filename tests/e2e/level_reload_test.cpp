#include <algorithm>
#include <fstream>

#include "RunEngine.h"

namespace {

// The demo's content driven by a game script that changes level while frames are drawn: A, A
// again, a different level B, then A once more. Every effect, manager and cache that held something
// of the level before must have let go of it; the sanitized build stops on any read of freed memory.
class LevelReload : public EngineRun {
protected:
    void SetUp() override {
        EngineRun::SetUp();
        useDemoGame();
        write("data/configure.orv", "GAME# reload.s MENU# quiet.s");
        write("scripts/quiet.s", "Menu {\n INIT [() { }]\n}\n");
        // B: the same valley without water or foliage, so the water and foliage effects keep what A
        // last bound to them while B is drawn.
        write("data/level2.orv",
              "FOG# 150.0 560.0 0.5 0.5 0.6\n"
              "SUN# 0 0 0 -200.0 300.0 -150.0 1.0\n"
              "GRAVITY# 0.0 -9.8 0.0\n"
              "SKYBOX# sky_top.png sky_left.png sky_right.png sky_front.png sky_back.png sky_bottom.png\n"
              "TERRAIN# terrain1.orv\n"
              "PAWNS# pawns1.orv\n"
              "POINTS# points1.orv\n"
              "WORLD# world1.orv\n"
              "PLAYER# 700.0 6.0 400.0 0.0 2.0 3.0 8.0 0.1\n");
    }
    void write(const std::string& relative, const std::string& text) const { std::ofstream(root / relative) << text; }
};

TEST_F(LevelReload, LoadingAAgainThenBThenADrawsEveryFrameCleanly) {
    write("scripts/reload.s",
          "Reload {\n" + kDemoLevelGameHooks +
          " frames [0]\n"
          " INIT [() {\n"
          "  LoadWorldFile(\"level1.orv\");\n"
          "  StartGame();\n"
          "  NewOrder(\"PLAY\");\n"
          " }]\n"
          " Change [(level) {\n"
          "  NewWorld(level);\n"
          "  FileWrite(\"seen.txt\", level # \" \" # levelLoaded # \" mode \" # engineMode, true);\n"
          " }]\n"
          " PLAY [() {\n"
          "  frames = frames + 1;\n"
          "  PlayerWalk(20.0);\n"
          "  if (frames = 5) { Change(\"level1.orv\"); }\n"
          "  if (frames = 10) { Change(\"level2.orv\"); }\n"
          "  if (frames = 15) { Change(\"level1.orv\"); }\n"
          "  if (frames = 20) { ShutDown(); }\n"
          " }]\n"
          "}\n");
    ASSERT_EQ(run("--fixed-step 20 --frames 60"), 0) << "see " << (root / "output.txt");
    EXPECT_EQ(readLines("seen.txt"), (std::vector<std::string>{"level1.orv true mode 1", "level2.orv true mode 1",
                                                               "level1.orv true mode 1"}));
    const auto log = readLines("errors.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Failed to Load Level."), 0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Shutting Down Engine.");
}

}  // namespace
