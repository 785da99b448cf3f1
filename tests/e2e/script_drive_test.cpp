#include <fstream>

#include "RunEngine.h"

namespace {

// The demo's content with a game script of the test's own that writes what it sees.
class ScriptDrive : public EngineRun {
protected:
    void SetUp() override {
        EngineRun::SetUp();
        useDemoGame();
        write("data/configure.orv", "GAME# probe.s MENU# quiet.s");
        write("scripts/quiet.s", "Menu {\n INIT [() { }]\n}\n");
        write("keys.txt", "speed 12 name Walker\n");
    }
    void write(const std::string& relative, const std::string& text) const { std::ofstream(root / relative) << text; }
};

// Start-up runs INIT once in menu mode (a field counts in floats, as its text is a float's); the level loads and leaves menu mode until StartGame; the
// order then runs once per game frame until the script shuts the engine down. Files stay inside
// the game root.
TEST_F(ScriptDrive, GameScriptSeesTheEngineThroughFieldsAndCommands) {
    write("scripts/probe.s",
          "Probe {\n" + kDemoLevelGameHooks +
          " frames [0]\n"
          " INIT [() {\n"
          "  FileWrite(\"seen.txt\", \"mode \" # engineMode # \" width \" # screenWidth, false);\n"
          "  FileWrite(\"seen.txt\", \"loaded \" # LoadWorldFile(\"level1.orv\") # \" \" # levelLoaded, true);\n"
          "  FileWrite(\"seen.txt\", \"player \" # toInt(playerX) # \" \" # toInt(playerZ) # \" mode \" # engineMode, true);\n"
          "  StartGame();\n"
          "  NewOrder(\"PLAY\");\n"
          " }]\n"
          " PLAY [() {\n"
          "  frames = frames + 1;\n"
          "  if (frames = 3) {\n"
          "   FileWrite(\"seen.txt\", \"frames \" # frames # \" mode \" # engineMode # \" size \" # toInt(TerrainSize()), true);\n"
          "   FileWrite(\"seen.txt\", \"speed \" # ReadFromFile(\"keys.txt\", \"speed\") # \" name \" # ReadFromFile(\"keys.txt\", \"name\"), true);\n"
          "   FileWrite(\"../outside.txt\", \"escaped\", false);\n"
          "   FileWrite(\"seen.txt\", \"outside [\" # ReadFromFile(\"../\" # \"" +
              root.filename().string() + "/keys.txt\", \"speed\") # \"]\", true);\n"
          "   ShutDown();\n"
          "  }\n"
          " }]\n"
          "}\n");
    ASSERT_EQ(run("--fixed-step 20 --frames 50"), 0);
    EXPECT_EQ(readLines("seen.txt"), (std::vector<std::string>{"mode 0 width 640", "loaded  true",
                                                               "player 820 300 mode 0", "frames 3.000000 mode 1 size 1792",
                                                               "speed 12 name Walker", "outside []"}));
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / "outside.txt"));
    const auto log = readLines("errors.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Shutting Down Engine.");
}

}  // namespace
