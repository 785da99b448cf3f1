#include <fstream>
#include <map>
#include <sstream>

#include "RunEngine.h"

namespace {

// The demo level with a game script of the test's own that walks the player and writes what it sees.
class PlayerWalk : public EngineRun {
protected:
    void SetUp() override {
        EngineRun::SetUp();
        useDemoGame();
        write("data/configure.orv", "GAME# walker.s MENU# quiet.s");
        write("scripts/quiet.s", "Menu {\n INIT [() { }]\n}\n");
    }
    void write(const std::string& relative, const std::string& text) const { std::ofstream(root / relative) << text; }

    // "name value" lines of a file the script wrote.
    std::map<std::string, float> readValues(const std::string& relative) const {
        std::map<std::string, float> values;
        for (const std::string& line : readLines(relative)) {
            std::istringstream in(line);
            std::string name;
            float value = 0.0f;
            if (in >> name >> value) values[name] = value;
        }
        return values;
    }
};

// Thirty frames of walking at 50 units per second carry the player along +z (the level's yaw is 0)
// by 50 x the frame times the script saw, on the ground a radius (2) above the terrain; a jump then
// lifts it.
TEST_F(PlayerWalk, GameScriptWalksThePlayerForwardOverTheTerrain) {
    write("scripts/walker.s",
          "Walker {\n" + kDemoLevelGameHooks +
          " frames [0]\n"
          " walked [0.0]\n"
          " INIT [() {\n"
          "  LoadWorldFile(\"level1.orv\");\n"
          "  StartGame();\n"
          "  NewOrder(\"WALK\");\n"
          " }]\n"
          " WALK [() {\n"
          "  frames = frames + 1;\n"
          "  if (frames <= 30) {\n"
          "   PlayerWalk(50);\n"
          "   walked = walked + averageTick * 50;\n"
          "  }\n"
          "  if (frames = 31) {\n"
          "   FileWrite(\"walk.txt\", \"x \" # playerX, false);\n"
          "   FileWrite(\"walk.txt\", \"dz \" # (playerZ - 300), true);\n"
          "   FileWrite(\"walk.txt\", \"walked \" # walked, true);\n"
          "   FileWrite(\"walk.txt\", \"above \" # (playerY - TerrainHeight(playerX, playerZ)), true);\n"
          "   Jump = true;\n"
          "  }\n"
          "  if (frames = 40) {\n"
          "   FileWrite(\"walk.txt\", \"jumping \" # (playerY - TerrainHeight(playerX, playerZ)), true);\n"
          "   ShutDown();\n"
          "  }\n"
          " }]\n"
          "}\n");
    ASSERT_EQ(run("--fixed-step 20 --frames 100"), 0);
    const auto values = readValues("walk.txt");
    ASSERT_EQ(values.size(), 5u) << "walk.txt has " << values.size() << " values";
    EXPECT_NEAR(values.at("x"), 820.0f, 1e-3f);
    EXPECT_GT(values.at("walked"), 20.0f);
    EXPECT_NEAR(values.at("dz"), values.at("walked"), 0.01f);
    EXPECT_NEAR(values.at("above"), 2.0f, 1e-3f);
    EXPECT_GT(values.at("jumping"), 3.0f);
    const auto log = readLines("errors.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Shutting Down Engine.");
}

}  // namespace
