#include "tools/orval-check/GameCheck.h"
#include "tools/orval-check/Report.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file of the game folder and its text; no text removes the file.
using FolderChanges = std::map<std::string, std::optional<std::string>>;

// The smallest game that checks clean: a menu that loads one level, a game script with one order,
// the data lists the configuration names, and a level with the sections the engine cannot do without.
const FolderChanges kCleanGame = {
    {"data/configure.orv", "MAXPAWNS# 10\nMENU# menu.s\nGAME# gamescript.s\n"},
    {"data/weapons.orv", ""},
    {"data/sounds.orv", ""},
    {"data/particle.orv", ""},
    {"data/projectiles.orv", ""},
    {"data/level1.orv",
     "TERRAIN# terrain1.orv\nPAWNS# pawns1.orv\nWORLD# world1.orv\nTRIGGER# triggers1.orv\nFOG# 1 2 3 4 5\n"},
    {"data/terrain1.orv", "SCALE# 0.5 TERRAIN# h.png a.png b.png c.png d.png none none END# TERRAIN# x y z\n"},
    {"textures/h.png", ""},
    {"textures/a.png", ""},
    {"textures/b.png", ""},
    {"textures/c.png", ""},
    {"textures/d.png", ""},
    {"data/pawns1.orv", "0 0 0\nPAWN# figure.x guard.s Guard1 INIT 0 0 0 90 NULL#\n"},
    {"data/world1.orv", ""},
    {"data/triggers1.orv", "ZEROSCALE\nwall.s\n2\nINDOOR 1 2 3 4\nSCRIPT 1 2 3 4 NearWall\n"},
    {"models/figure.x", ""},
    {"scripts/guard.s", "Guard {\n    INIT [() {\n        NewOrder(\"INIT\");\n    }]\n}\n"},
    {"scripts/wall.s", "Wall {\n    NearWall [() {\n    }]\n}\n"},
    {"scripts/menu.s", "Menu {\n"
                       "    MENU [() {\n"
                       "        LoadWorldFile(\"level1.orv\");\n"
                       "        StartGame();\n"
                       "    }]\n"
                       "}\n"},
    {"scripts/gamescript.s", "Game {\n"
                             "    fps [0]\n"
                             "    GAME [() {\n"
                             "        fps = toInt(1.5);\n"
                             "        NewOrder(\"GAME\");\n"
                             "    }]\n"
                             "}\n"},
};

const std::string kBrokenGame = "Game {\n"
                                "    GAME [() {\n"
                                "        fps = 1;\n"
                                "        fps = ;\n"
                                "    }]\n"
                                "}\n";

struct CheckCase {
    const char* what;
    FolderChanges changes;
    int exitStatus;
    const char* finding;  // a line of the report holds this; empty for a clean report
};

class GameChecker : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("orval-check-" + std::to_string(::getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void write(const FolderChanges& changes) const {
        for (const auto& [name, text] : changes) {
            const fs::path file = folder / name;
            if (!text) {
                fs::remove(file);
                continue;
            }
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << *text;
        }
    }

    int check(std::string& output) const {
        std::ostringstream out;
        Report report(out);
        checkGame(folder.string(), report);
        output = out.str();
        return report.exitStatus();
    }

    fs::path folder;
};

TEST_F(GameChecker, ReportsEachKindOfFindingAtItsPlace) {
    const CheckCase cases[] = {
        {"clean", {}, 0, ""},
        {"no configuration", {{"data/configure.orv", std::nullopt}}, 1,
         "data/configure.orv: warning: cannot be read"},
        {"configured script missing", {{"data/configure.orv", "GAME# nogame.s\n"}}, 2,
         "data/configure.orv: error: GAME# names scripts/nogame.s, which does not exist"},
        {"configured data list missing", {{"data/sounds.orv", std::nullopt}}, 2,
         "data/configure.orv: error: SOUNDS# names data/sounds.orv"},
        {"script that does not parse", {{"scripts/gamescript.s", kBrokenGame}}, 2,
         "scripts/gamescript.s:4: error: method GAME:"},
        {"script the tree-node reader refuses", {{"scripts/gamescript.s", "Game {\n    GAME [() {\n"}}, 2,
         "scripts/gamescript.s: error: not a readable script"},
        {"level that does not exist", {{"data/level1.orv", std::nullopt}}, 2,
         "scripts/menu.s:3: error: level data/level1.orv does not exist"},
        {"required sub-file missing", {{"data/pawns1.orv", std::nullopt}}, 2,
         "data/level1.orv: error: PAWNS# names data/pawns1.orv, which does not exist"},
        {"required section absent", {{"data/level1.orv", "TERRAIN# terrain1.orv\nPAWNS# pawns1.orv\n"}}, 2,
         "data/level1.orv: error: no WORLD# section"},
        {"optional sub-file missing",
         {{"data/level1.orv", "TERRAIN# terrain1.orv PAWNS# pawns1.orv WORLD# world1.orv POINTS# nopoints.orv\n"}},
         1, "data/level1.orv: warning: POINTS# names data/nopoints.orv"},
        {"last occurrence of a key wins",
         {{"data/level1.orv", "TERRAIN# none.orv TERRAIN# terrain1.orv PAWNS# pawns1.orv WORLD# world1.orv\n"}}, 0,
         ""},
        {"sky box image missing",
         {{"data/level1.orv", "TERRAIN# terrain1.orv PAWNS# pawns1.orv WORLD# world1.orv SKYBOX# a b c d e f\n"}}, 2,
         "data/level1.orv: error: SKYBOX# names textures/a, which does not exist"},
        {"names resolve with backslashes and any case",
         {{"data/level1.orv", std::nullopt},
          {"data/Levels/LEVEL1.orv", "TERRAIN# terrain1.orv PAWNS# pawns1.orv WORLD# world1.orv\n"},
          {"scripts/menu.s", "Menu {\n    MENU [() {\n        LoadWorldFile(\"levels\\\\level1.orv\");\n    }]\n}\n"}},
         0, ""},
        {"level name climbing out of the game folder",
         {{"scripts/menu.s", "Menu {\n    MENU [() {\n        LoadWorldFile(\"../level1.orv\");\n    }]\n}\n"}},
         2, "scripts/menu.s:3: error: level data/../level1.orv does not exist"},
        {"call to an unknown name",
         {{"scripts/menu.s", "Menu {\n    MENU [() {\n        PlaySond(\"click\");\n    }]\n}\n"}}, 2,
         "scripts/menu.s:3: error: PlaySond is neither a command nor a method of this script (did you mean "
         "PlaySound?)"},
        {"order naming no method",
         {{"scripts/gamescript.s", "Game {\n    GAME [() {\n        NewOrder(\"PATROL\");\n    }]\n}\n"}}, 2,
         "scripts/gamescript.s:3: error: order PATROL names no method of this script"},
        {"call to a method of the script",
         {{"scripts/gamescript.s",
           "Game {\n    GAME [() {\n        if (ready()) {\n            NewOrder(\"GAME\");\n        }\n    }]\n"
           "    ready [() {\n        return true;\n    }]\n}\n"}},
         0, ""},
        {"pawn model missing", {{"models/figure.x", std::nullopt}}, 2,
         "data/pawns1.orv:record 1: error: model models/figure.x does not exist"},
        {"pawn script missing", {{"data/pawns1.orv", "0 0 0\nPAWN# figure.x nobody.s G INIT 0 0 0 0 NULL#\n"}}, 2,
         "data/pawns1.orv:record 1: error: script scripts/nobody.s does not exist"},
        {"pawn first order naming no method",
         {{"data/pawns1.orv", "0 0 0\nPAWN# figure.x guard.s G INIT 0 0 0 0 NULL#\nPAWN# figure.x guard.s G RUN 0 0 0 0 NULL#\n"}},
         2, "data/pawns1.orv:record 2: error: first order RUN names no method of scripts/guard.s"},
        {"pawn animation missing",
         {{"data/pawns1.orv", "0 0 0\nPAWN# figure.x guard.s G INIT 0 0 0 0 ANIM# 1 walk.x\n"}}, 1,
         "data/pawns1.orv:record 1: warning: animation models/walk.x does not exist"},
        {"pawn script that does not parse",
         {{"data/pawns1.orv", "0 0 0\nPAWN# figure.x guard.s G INIT 0 0 0 0 NULL#\n"},
          {"scripts/guard.s", "Guard {\n    INIT [() {\n        x = ;\n    }]\n}\n"}},
         2, "scripts/guard.s:3: error: method INIT:"},
        {"terrain texture missing", {{"textures/c.png", std::nullopt}}, 2,
         "data/terrain1.orv:record 1: error: texture textures/c.png does not exist"},
        {"physics object model missing",
         {{"data/level1.orv", "TERRAIN# terrain1.orv PAWNS# pawns1.orv WORLD# world1.orv PHYSICS# physics1.orv\n"},
          {"data/physics1.orv", "OBJECT# figure.x 4 1 2 3 0 dust click\nOBJECT# crate.x 4 1 2 3 0 dust click\n"}},
         2, "data/physics1.orv:record 2: error: model models/crate.x does not exist"},
        {"trigger count beyond its records", {{"data/triggers1.orv", "ZEROSCALE wall.s 3 INDOOR 1 2 3 4\n"}}, 2,
         "data/triggers1.orv: error: the count says 3 triggers, the file holds 1"},
        {"trigger method naming no method", {{"data/triggers1.orv", "1 2 3 wall.s 1 SCRIPT 1 2 3 4 FarWall\n"}}, 2,
         "data/triggers1.orv:record 1: error: trigger method FarWall names no method of scripts/wall.s"},
        {"trigger kind unknown", {{"data/triggers1.orv", "ZEROSCALE NULL 1 INSIDE 1 2 3 4\n"}}, 2,
         "data/triggers1.orv:record 1: error: unknown trigger kind INSIDE"},
        {"trigger script missing", {{"scripts/wall.s", std::nullopt}}, 2,
         "data/triggers1.orv: error: script scripts/wall.s does not exist"},
    };
    for (const CheckCase& c : cases) {
        fs::remove_all(folder);
        write(kCleanGame);
        write(c.changes);
        std::string output;
        EXPECT_EQ(check(output), c.exitStatus) << c.what << "\n" << output;
        if (*c.finding == '\0') EXPECT_EQ(output, "") << c.what;
        else EXPECT_NE(output.find(c.finding), std::string::npos) << c.what << "\n" << output;
    }
}

}  // namespace
