/*
 * Exercises the orval-check game checker against small game folders built on disk. cleanGame
 * assembles a minimal game that must report nothing: generated PNG and wave bytes, demo models and
 * effects copied from the source tree, and short level, world and script texts. Each row of the
 * table test lays its own FolderChanges over that game, then compares the exit status and one line
 * of the report. The GameChecker fixture owns a temporary folder named after the process id: SetUp
 * and TearDown empty it, write lays changes into it, and check runs checkGame on it with one
 * shared EffectCompiler. The last test calls ModelCheck directly and rewrites a model between
 * calls to see which loads were kept.
 */
#include "gfx/ImageFile.h"
#include "tools/orval-check/EffectCompiler.h"
#include "tools/orval-check/GameCheck.h"
#include "tools/orval-check/GameFolder.h"
#include "tools/orval-check/ModelCheck.h"
#include "tools/orval-check/Report.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file of the game folder and its text; no text removes the file.
using FolderChanges = std::map<std::string, std::optional<std::string>>;

// Binary mode keeps every byte unchanged. A file that cannot be opened yields an empty string,
// since nothing gets inserted into the stream.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A grey PNG of the given size, as the engine's image writer makes it.
std::string pngBytes(int side) {
    // The process id in the name keeps test processes running at the same time from writing the
    // same temporary file. The file lives only until its bytes are read back below, so successive
    // calls can reuse the name.
    const fs::path file = fs::temp_directory_path() / ("orval-check-image-" + std::to_string(::getpid()) + ".png");
    std::string error;
    // The side is widened to std::size_t before multiplying, so side * side is computed in that
    // type rather than in int. For side 960 this gives 921600 pixels, all of one value.
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0xff808080u);
    // EXPECT_TRUE records a failed write but lets the function go on, so a failure shows up as a
    // test failure along with whatever bytes the file holds, possibly none.
    EXPECT_TRUE(gfx::writeImageFile(file.string(), gfx::ImageFileFormat::Png, side, side, pixels, error)) << error;
    std::string bytes = fileBytes(file);
    // The file is removed at once, so nothing is left behind in the temporary directory.
    fs::remove(file);
    return bytes;
}

// Appends the lowest `bytes` bytes of value, least significant first, as the RIFF wave layout
// stores numbers. For example, value 16000 (0x3E80) with bytes 4 appends 0x80, 0x3E, 0x00, 0x00.
// Higher bytes are dropped, so value must fit in the given count.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A mono 16-bit PCM wave of four silent samples.
std::string demoModel(const char* name) { return fileBytes(fs::path(ORVAL_SOURCE_DIR) / "game" / "models" / name); }

// The first half of a demo model: cut off inside its mesh.
std::string truncatedModel(const char* name) {
    // Keeps the first size / 2 bytes, rounded down for an odd size. The result starts as a real
    // model file but stops partway through.
    const std::string bytes = demoModel(name);
    return bytes.substr(0, bytes.size() / 2);
}

// Builds the wave in chunk order: the RIFF header, then the fmt chunk, then the data chunk. Each
// length field counts only the bytes that follow it.
std::string waveBytes() {
    std::string wave = "RIFF";
    // The RIFF size counts everything after this field. That is "WAVE" (4), the fmt chunk header
    // and body (8 + 16) and the data chunk header and samples (8 + 8), 44 in all, which makes the
    // whole string 52 bytes.
    putLittleEndian(wave, 36 + 8, 4);
    wave += "WAVEfmt ";
    // The fmt body that follows is 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    putLittleEndian(wave, 16, 4);
    putLittleEndian(wave, 1, 2);      // PCM
    putLittleEndian(wave, 1, 2);      // mono
    putLittleEndian(wave, 8000, 4);   // samples a second
    // The byte rate must equal the sample rate times the block size, 8000 × 2. The block size in
    // turn is channels times bits / 8, here 1 × 16 / 8 = 2.
    putLittleEndian(wave, 16000, 4);  // bytes a second
    putLittleEndian(wave, 2, 2);      // block size
    putLittleEndian(wave, 16, 2);     // bits
    wave += "data";
    // Eight data bytes at two bytes a sample hold four samples, and all of them are written as
    // zeros.
    putLittleEndian(wave, 8, 4);
    wave += std::string(8, '\0');
    return wave;
}

// The default effects, copied from the demo game.
FolderChanges defaultEffects() {
    // Every entry of the demo game's shaders directory is copied under "shaders/" with its file
    // name, so the checked game holds the same effect files as the demo. The map keys keep them
    // sorted, whatever order the directory lists them in.
    FolderChanges effects;
    for (const auto& entry : fs::directory_iterator(fs::path(ORVAL_SOURCE_DIR) / "game" / "shaders"))
        effects["shaders/" + entry.path().filename().string()] = fileBytes(entry.path());
    return effects;
}

// The smallest game that checks clean: a menu that loads one level, a game script with one order,
// the start-up lists with one record each, the default effects, and a level with the sections the
// engine cannot do without.
FolderChanges cleanGame() {
    // One 4 x 4 image is made once and reused for every texture except the height map, which gets
    // its own 960 x 960 image. The row "height map smaller than the terrain" shows the checker
    // refusing a 16 x 16 height map against 960 x 960.
    const std::string image = pngBytes(4);
    // The entries refer to one another. MUZZLEFLASH# and HITEFFECT# name the particle effect
    // flash, and HITSOUND# names click from sounds.orv. The pawn's first order INIT, the trigger
    // method NearWall and NewOrder("GAME") each name a method of the script that receives them.
    // Because of these links, removing or changing one entry makes a row report at the file that
    // names it.
    FolderChanges game = {
        {"data/configure.orv", "MAXPAWNS# 10\nMENU# menu.s\nGAME# gamescript.s\n"},
        {"data/weapons.orv", "BEGIN#\n  MODEL# figure.x\n  MUZZLEFLASH# flash\n  SCALE# 0.1\nEND#\n"},
        {"data/sounds.orv", "SOUND# click\n"},
        {"sounds/click.wav", waveBytes()},
        {"data/particle.orv", "BEGIN#\n  EFFECTNAME# flash\n  TEXTURENAME# a.png\n  COLOR# 1 1 1 1\nEND#\n"},
        {"data/projectiles.orv", "BEGIN#\n  SPEED# 10\n  HITEFFECT# flash\n  HITSOUND# click\nEND#\n"},
        {"data/level1.orv",
         "TERRAIN# terrain1.orv\nPAWNS# pawns1.orv\nWORLD# world1.orv\nTRIGGER# triggers1.orv\nFOG# 1 2 3 4 5\n"},
        {"data/terrain1.orv", "SCALE# 0.5 TERRAIN# h.png a.png b.png c.png d.png flash click END# TERRAIN# x y z\n"},
        {"textures/h.png", pngBytes(960)},
        {"textures/a.png", image},
        {"textures/b.png", image},
        {"textures/c.png", image},
        {"textures/d.png", image},
        {"textures/figure.png", image},
        {"data/pawns1.orv", "0 0 0\nPAWN# figure.x guard.s Guard1 INIT 0 0 0 90 NULL#\n"},
        {"data/world1.orv", "a.png\n1\n1 0 0 0\nfigure.x 0 0 S 0 FALSE flash click 500 0.3 250 0.6 120 1.0 TRUE\n"},
        {"data/triggers1.orv", "ZEROSCALE\nwall.s\n2\nINDOOR 1 2 3 4\nSCRIPT 1 2 3 4 NearWall\n"},
        {"models/figure.x", demoModel("figure.x")},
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
    // merge moves over only the keys not already present. No key above starts with "shaders/", so
    // every effect is added.
    game.merge(defaultEffects());
    return game;
}

// A level that names one more sub-file, `key` naming `file`, besides those the engine cannot do without.
std::string levelWith(const std::string& key, const std::string& file) {
    return "TERRAIN# terrain1.orv PAWNS# pawns1.orv WORLD# world1.orv " + key + " " + file + "\n";
}

// A world file of one group whose segments, from line 4, name `models` in turn.
std::string worldNaming(std::initializer_list<const char*> models) {
    std::string world = "a.png\n1\n" + std::to_string(models.size()) + " 0 0 0\n";
    // Every segment carries identical fields, with none for its effect and sound, so only the
    // model name differs from one segment to the next.
    for (const char* model : models) world += std::string(model) + " 0 0 S 0 FALSE none none 1 1 1 1 1 1 TRUE\n";
    return world;
}

const std::string kBrokenGame = "Game {\n"
                                "    GAME [() {\n"
                                "        fps = 1;\n"
                                "        fps = ;\n"
                                "    }]\n"
                                "}\n";

// One row of the table test. It holds a label printed when the row fails, the changes laid over
// the clean game, the exit status the Report should give, and the text to look for in the report.
struct CheckCase {
    const char* what;
    FolderChanges changes;
    // The rows expect 0 for an empty report, 1 when the report holds only warnings, and 2 when it
    // holds an error.
    int exitStatus;
    const char* finding;  // a line of the report holds this; empty for a clean report
};

// A fixture that gives each test an emptied scratch folder to build a game in and run the checker
// over.
class GameChecker : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps this folder apart from other test processes. Removing it first
        // clears anything left by an earlier run that ended before TearDown.
        folder = fs::temp_directory_path() / ("orval-check-" + std::to_string(::getpid()));
        fs::remove_all(folder);
    }
    // Removes the folder after each test, so no game is left in the temporary directory.
    void TearDown() override { fs::remove_all(folder); }

    // Applies the changes in key order. A name with text is written, with its directories created
    // (as data/Levels/ in one row). A name without text is deleted, and deleting a file that does
    // not exist is no error.
    void write(const FolderChanges& changes) const {
        for (const auto& [name, text] : changes) {
            const fs::path file = folder / name;
            if (!text) {
                fs::remove(file);
                continue;
            }
            fs::create_directories(file.parent_path());
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before check reads it. Binary mode writes the text byte for byte, and an
            // existing file is truncated.
            std::ofstream(file, std::ios::binary) << *text;
        }
    }

    // Runs checkGame over the folder, hands everything the Report printed back through output, and
    // returns the Report's exit status.
    int check(std::string& output) const {
        // One device for every case: each effect text is compiled once.
        static EffectCompiler effects;
        // Report writes into this string stream, so the whole report can be read once checkGame
        // returns.
        std::ostringstream out;
        Report report(out);
        checkGame(folder.string(), effects, report);
        output = out.str();
        // A new Report is made on each call, so no finding from an earlier row reaches this
        // status.
        return report.exitStatus();
    }

    // Path of the scratch folder. It is set in SetUp and used by write, check and TearDown.
    fs::path folder;
};

// Every row starts from a fresh copy of the clean game, so its own changes are the only difference
// the checker sees.
TEST_F(GameChecker, ReportsEachKindOfFindingAtItsPlace) {
    // Each finding names the file it is about, then ":<line>" or ":record <n>" when the checker
    // can place it, then error or warning, then the message. A finding about a whole file has no
    // place, as in "data/configure.orv: warning: cannot be read". Several expected texts stop
    // right after "cannot be loaded: ", so the row accepts whatever reason the model reader adds.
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
        {"script the tree-node reader refuses, at the line it stops",
         {{"scripts/gamescript.s", "Game {\n    GAME [() {\n    }]\n    fps [0] ]\n}\n"}}, 2,
         "scripts/gamescript.s:4: error: not a readable script"},
        {"level that does not exist", {{"data/level1.orv", std::nullopt}}, 2,
         "scripts/menu.s:3: error: level data/level1.orv does not exist"},
        {"required sub-file missing", {{"data/pawns1.orv", std::nullopt}}, 2,
         "data/level1.orv:2: error: PAWNS# names data/pawns1.orv, which does not exist"},
        {"required section absent", {{"data/level1.orv", "TERRAIN# terrain1.orv\nPAWNS# pawns1.orv\n"}}, 2,
         "data/level1.orv: error: no WORLD# section"},
        {"optional sub-file missing", {{"data/level1.orv", levelWith("POINTS#", "nopoints.orv")}}, 1,
         "data/level1.orv:1: warning: POINTS# names data/nopoints.orv"},
        {"last occurrence of a key wins",
         {{"data/level1.orv", "TERRAIN# none.orv TERRAIN# terrain1.orv PAWNS# pawns1.orv WORLD# world1.orv\n"}}, 0,
         ""},
        {"sky box image missing", {{"data/level1.orv", levelWith("SKYBOX#", "a b c d e f")}}, 2,
         "data/level1.orv:1: error: SKYBOX# names textures/a, which does not exist"},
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
        {"pawn model that does not load", {{"models/figure.x", "xof 0303txt 0032\nFrame Root {\n"}}, 2,
         "data/pawns1.orv:record 1: error: model models/figure.x cannot be loaded: "},
        {"pawn model without an animation set",
         {{"data/pawns1.orv", "0 0 0\nPAWN# still.x guard.s G INIT 0 0 0 0 NULL#\n"},
          {"models/still.x", demoModel("crate.x")}},
         2, "data/pawns1.orv:record 1: error: model models/still.x has no animation set: the pawn cannot be created"},
        {"more pawns than MAXPAWNS#",
         {{"data/configure.orv", "MAXPAWNS# 1\nMENU# menu.s\nGAME# gamescript.s\n"},
          {"data/pawns1.orv", "0 0 0\nPAWN# figure.x guard.s A INIT 0 0 0 0 NULL#\nPAWN# figure.x guard.s B INIT 0 0 0 0 NULL#\n"}},
         2, "data/pawns1.orv: error: holds 2 pawns, more than MAXPAWNS# 1: the level fails to load at the pawn past it"},
        {"level named by a computed text",
         {{"scripts/menu.s", "Menu {\n    MENU [() {\n        LoadWorldFile(\"level\" # 1 # \".orv\");\n"
                             "        LoadWorldFile(\"level1.orv\");\n    }]\n}\n"}},
         1, "scripts/menu.s:3: warning: LoadWorldFile names its level by a computed text, which cannot be followed: "
            "that level is not checked"},
        {"pawn animation missing",
         {{"data/pawns1.orv", "0 0 0\nPAWN# figure.x guard.s G INIT 0 0 0 0 ANIM# 1 walk.x\n"}}, 1,
         "data/pawns1.orv:record 1: warning: animation models/walk.x does not exist"},
        {"pawn animation that does not load, which the pawn lives without",
         {{"data/pawns1.orv", "0 0 0\nPAWN# figure.x guard.s G INIT 0 0 0 0 ANIM# 1 walk.x\n"},
          {"models/walk.x", truncatedModel("figure.x")}},
         1, "data/pawns1.orv:record 1: warning: animation models/walk.x cannot be loaded: "},
        {"pawn animation file without an animation set",
         {{"data/pawns1.orv", "0 0 0\nPAWN# figure.x guard.s G INIT 0 0 0 0 ANIM# 1 walk.x\n"},
          {"models/walk.x", demoModel("crate.x")}},
         1, "data/pawns1.orv:record 1: warning: animation models/walk.x has no animation set: its track stays empty"},
        {"pawn script that does not parse",
         {{"data/pawns1.orv", "0 0 0\nPAWN# figure.x guard.s G INIT 0 0 0 0 NULL#\n"},
          {"scripts/guard.s", "Guard {\n    INIT [() {\n        x = ;\n    }]\n}\n"}},
         2, "scripts/guard.s:3: error: method INIT:"},
        {"terrain texture missing", {{"textures/c.png", std::nullopt}}, 2,
         "data/terrain1.orv:1: error: image textures/c.png does not exist"},
        {"physics object model missing",
         {{"data/level1.orv", levelWith("PHYSICS#", "physics1.orv")},
          {"data/physics1.orv", "OBJECT# figure.x 4 1 2 3 0 flash click\nOBJECT# crate.x 4 1 2 3 0 flash click\n"}},
         2, "data/physics1.orv:2: error: model models/crate.x does not exist"},
        {"physics object model broken",
         {{"data/level1.orv", levelWith("PHYSICS#", "physics1.orv")},
          {"data/physics1.orv", "OBJECT# figure.x 4 1 2 3 0 flash click\nOBJECT# barrel.x 4 1 2 3 0 flash click\n"},
          {"models/barrel.x", "xof 0303txt 0032\nFrame Barrel {\n  Mesh {\n    3;\n    0;0;0;,\n"}},
         2, "data/physics1.orv:2: error: model models/barrel.x cannot be loaded: "},
        {"trigger count beyond its records", {{"data/triggers1.orv", "ZEROSCALE wall.s 3 INDOOR 1 2 3 4\n"}}, 2,
         "data/triggers1.orv: error: the count says 3 triggers, the file holds 1"},
        {"trigger method naming no method", {{"data/triggers1.orv", "1 2 3 wall.s 1 SCRIPT 1 2 3 4 FarWall\n"}}, 2,
         "data/triggers1.orv:record 1: error: trigger method FarWall names no method of scripts/wall.s"},
        {"trigger kind unknown", {{"data/triggers1.orv", "ZEROSCALE NULL 1 INSIDE 1 2 3 4\n"}}, 2,
         "data/triggers1.orv:record 1: error: unknown trigger kind INSIDE"},
        {"trigger script missing", {{"scripts/wall.s", std::nullopt}}, 2,
         "data/triggers1.orv: error: script scripts/wall.s does not exist"},
        // Names a script reads.
        {"name read that nothing defines",
         {{"scripts/gamescript.s", "Game {\n    GAME [() {\n        if (redy) {\n            NewOrder(\"GAME\");\n"
                                   "        }\n    }]\n}\n"}},
         1, "scripts/gamescript.s:3: warning: redy is not a local, a field of this script, an engine field or a "
            "script's name"},
        {"locals, fields, engine fields and script names are all readable",
         {{"scripts/gamescript.s",
           "Game {\n    fps [0]\n    GAME [(amount) {\n        total = fps + amount + Hit;\n"
           "        for i = 1 to 3 {\n            total = total + i;\n        }\n"
           "        trace(Guard1.label # GAME.fps # self # true);\n        NewOrder(\"GAME\");\n    }]\n}\n"}},
         0, ""},
        {"configuration key unknown, the title's words passed over",
         {{"data/configure.orv", "TITLE# My Game# Two\nMAXPAWNS# 10\nMAXPAWN# 5\n"}}, 1,
         "data/configure.orv:3: warning: MAXPAWN# is not a configuration key and is skipped"},
        // Record files: keys, records and the names their values use.
        {"record key unknown", {{"data/weapons.orv", "BEGIN# MODEL# figure.x SCALLE# 2 END#"}}, 1,
         "data/weapons.orv:1: warning: SCALLE# is not a key of a weapon record and is skipped"},
        {"record key before BEGIN#", {{"data/weapons.orv", "MODEL# figure.x\nBEGIN# END#"}}, 1,
         "data/weapons.orv:1: warning: MODEL# comes before its record's BEGIN#"},
        {"record without END# before the next",
         {{"data/projectiles.orv", "BEGIN# SPEED# 1\nBEGIN# SPEED# 2 END#"}}, 2,
         "data/projectiles.orv:2: error: BEGIN# inside record 1, whose END# is missing"},
        {"file ending inside a record", {{"data/projectiles.orv", "BEGIN# SPEED# 1"}}, 2,
         "data/projectiles.orv: error: the file ends inside record 1: its END# is missing"},
        {"values cut off by the end of the file", {{"data/particle.orv", "BEGIN# EFFECTNAME# flash\nCOLOR# 1 2"}}, 2,
         "data/particle.orv:2: error: COLOR# needs 4 values; the file ends after 2"},
        {"key after the last record", {{"data/weapons.orv", "BEGIN# MODEL# figure.x END#\nSCALE# 2"}}, 1,
         "data/weapons.orv:2: warning: SCALE# after the last record's END# is not read"},
        {"start-up list without records", {{"data/weapons.orv", "MODEL# figure.x"}}, 2,
         "data/weapons.orv: error: holds no BEGIN# ... END# record"},
        {"weapon model missing", {{"data/weapons.orv", "BEGIN# MODEL# rifle.x END#"}}, 2,
         "data/weapons.orv:1: error: model models/rifle.x does not exist"},
        {"weapon model truncated",
         {{"data/weapons.orv", "BEGIN# MODEL# rifle.x END#"}, {"models/rifle.x", truncatedModel("rifle.x")}}, 2,
         "data/weapons.orv:1: error: model models/rifle.x cannot be loaded: "},
        {"weapon texture missing, which the weapon is refused without", {{"textures/figure.png", std::nullopt}}, 2,
         "data/weapons.orv:2: error: model models/figure.x names texture textures/figure.png, which does not exist: "
         "the weapon does not load"},
        {"weapon texture unreadable", {{"textures/figure.png", "not an image"}}, 2,
         "data/weapons.orv:2: error: model models/figure.x names texture textures/figure.png, which cannot be read"},
        {"particle effect not in the particle file", {{"data/weapons.orv", "BEGIN# MODEL# figure.x MUZZLEFLASH# smoke END#"}},
         1, "data/weapons.orv:1: warning: particle effect smoke is not in the particle file: none is drawn"},
        {"sound not in the sounds list", {{"data/projectiles.orv", "BEGIN# HITSOUND# boom END#"}}, 1,
         "data/projectiles.orv:1: warning: sound boom is not in the sounds list: none is played"},
        {"none asks for no effect or sound", {{"data/projectiles.orv", "BEGIN# HITEFFECT# none HITSOUND# NULL END#"}}, 0, ""},
        {"particle image in a format the engine cannot read",
         {{"data/particle.orv", "BEGIN# EFFECTNAME# flash TEXTURENAME# spark.png END#"}, {"textures/spark.png", "GIF89a"}},
         2, "data/particle.orv:1: error: image textures/spark.png cannot be read"},
        {"animated particle frame missing",
         {{"data/particle.orv", "BEGIN# EFFECTNAME# flash TYPE# ANIMATED 2 0.1 TEXTURENAME# smoke.bmp END#"},
          {"textures/smoke0.bmp", std::nullopt}},
         2, "data/particle.orv:1: error: frame image textures/smoke0.bmp does not exist"},
        // The sounds list and its wave files.
        {"sound file missing", {{"sounds/click.wav", std::nullopt}}, 1,
         "data/sounds.orv:1: warning: sound sounds/click.wav does not exist: it stays silent"},
        {"sound file not a wave the engine plays", {{"sounds/click.wav", "ID3 not a wave"}}, 1,
         "data/sounds.orv:1: warning: sound sounds/click.wav cannot be played"},
        {"sounds list key unknown", {{"data/sounds.orv", "SOUND# click\nSOUNDS# wind\n"}}, 1,
         "data/sounds.orv:2: warning: SOUNDS# is not a key of a sounds list and is skipped"},
        {"sounds past MAXSOUNDS#",
         {{"data/configure.orv", "MAXSOUNDS# 1\n"}, {"data/sounds.orv", "SOUND# click\nSOUND# click\n"}}, 1,
         "data/sounds.orv:2: warning: sound click is past MAXSOUNDS# (1) and is not loaded"},
        // Images and effects.
        {"height map smaller than the terrain", {{"textures/h.png", pngBytes(16)}}, 2,
         "data/terrain1.orv:1: error: height map textures/h.png cannot be used: 16 x 16 is smaller than 960 x 960"},
        {"terrain image truncated", {{"textures/b.png", pngBytes(4).substr(0, 40)}}, 2,
         "data/terrain1.orv:1: error: image textures/b.png cannot be read"},
        {"default effect missing", {{"shaders/water.fx", std::nullopt}}, 2,
         "shaders/water.fx: error: is missing: the engine loads it at start-up"},
        {"effect whose technique block does not parse",
         {{"shaders/water.fx", "void vsMain() {}\nvoid psMain() {}\ntechnique T {\n  pass P { VertexShader = ; }\n}\n"}}, 2,
         "shaders/water.fx:4: error: does not load:"},
        {"effect whose shader does not compile",
         {{"shaders/water.fx", "#ifdef VERTEX\nvoid vsMain() { gl_Position = undefinedThing; }\n#endif\n"
                               "#ifdef FRAGMENT\nout vec4 c;\nvoid psMain() { c = vec4(1.0); }\n#endif\n"
                               "technique T {\n  pass P { VertexShader = vsMain; PixelShader = psMain; }\n}\n"}},
         2, "shaders/water.fx: error: does not load:"},
        // The level file and the world it places.
        {"level key unknown", {{"data/level1.orv", levelWith("FOGG#", "1 2 3 4 5")}}, 1,
         "data/level1.orv:1: warning: FOGG# is not a key of a level file and is skipped"},
        {"level section cut off", {{"data/level1.orv", levelWith("PLAYER#", "1 2 3")}}, 2,
         "data/level1.orv:1: error: PLAYER# needs 8 values; the file ends after 3"},
        {"water model that does not load",
         {{"data/level1.orv", levelWith("WATER#", "tile.x a.png b.png 1.0 none none")}, {"models/tile.x", "tile"}}, 2,
         "data/level1.orv:1: error: model models/tile.x cannot be loaded: "},
        {"water effect and sound not listed",
         {{"data/level1.orv", levelWith("WATER#", "figure.x a.png b.png 1.0 spray NULL")}}, 1,
         "data/level1.orv:1: warning: particle effect spray is not in the particle file"},
        {"terrains past MAXTERRAINS#",
         {{"data/configure.orv", "MAXTERRAINS# 1\n"},
          {"data/terrain1.orv", "TERRAIN# h.png a.png b.png c.png d.png none none\nTERRAIN# h.png a.png b.png c.png "
                                "d.png none none\n"}},
         1, "data/terrain1.orv:2: warning: terrain 2 is past MAXTERRAINS# (1) and is not read"},
        {"world file empty", {{"data/world1.orv", ""}}, 2, "data/world1.orv: error: is empty"},
        {"world group count beyond its groups", {{"data/world1.orv", "a.png 2 1 0 0 0 figure.x 0 0 S 0 FALSE none none 1 1 1 1 1 1 TRUE"}},
         2, "data/world1.orv: error: the count says 2 groups, the file holds 1"},
        {"world segment cut off", {{"data/world1.orv", "a.png\n1\n2 0 0 0\nfigure.x 0 0 S 0 FALSE none none 1 1 1 1 1 1 TRUE\nfigure.x 0"}},
         2, "data/world1.orv:5: error: group 1 says 2 segments; the file ends inside segment 2"},
        {"world segment model missing", {{"data/world1.orv", "a.png\n1\n1 0 0 0\nwall.x 0 0 S 0 FALSE none none 1 1 1 1 1 1 TRUE\n"}},
         2, "data/world1.orv:4: error: model models/wall.x does not exist"},
        {"world segment model that is not an X file",
         {{"data/world1.orv", "a.png\n1\n1 0 0 0\nwall.x 0 0 S 0 FALSE none none 1 1 1 1 1 1 TRUE\n"},
          {"models/wall.x", pngBytes(4)}},
         2, "data/world1.orv:4: error: model models/wall.x cannot be loaded: "},
        // Loaded once, the model is still reported at every segment that names it.
        {"world segment model truncated, named twice",
         {{"data/world1.orv", "a.png\n1\n2 0 0 0\nwall.x 0 0 S 0 FALSE none none 1 1 1 1 1 1 TRUE\n"
                              "wall.x 0 0 S 0 FALSE none none 1 1 1 1 1 1 TRUE\n"},
          {"models/wall.x", truncatedModel("stonewall.x")}},
         2, "data/world1.orv:5: error: model models/wall.x cannot be loaded: "},
        {"world segment model without a triangle",
         {{"data/world1.orv", "a.png\n1\n1 0 0 0\nwall.x 0 0 S 0 FALSE none none 1 1 1 1 1 1 TRUE\n"},
          {"models/wall.x", "xof 0303txt 0032\nFrame Wall {\n}\n"}},
         2, "data/world1.orv:4: error: model models/wall.x cannot be loaded: no triangles"},
        {"world detail image missing", {{"data/world1.orv", "detail.png 0"}}, 2,
         "data/world1.orv:1: error: detail image textures/detail.png does not exist"},
        {"waypoint linking to no waypoint",
         {{"data/level1.orv", levelWith("POINTS#", "points1.orv")},
          {"data/points1.orv", "0 0 0\nPOINT# 0 0 0 0 1 1 NULL\nPOINT# 1 0 0 0 2 0 NULL\n"}},
         1, "data/points1.orv:3: warning: next waypoint 2 is not one of the 2 waypoints (0 to 1)"},
        {"waypoint list missing",
         {{"data/configure.orv", "POINTLIST# TRUE\n"}, {"data/level1.orv", levelWith("POINTS#", "points1.orv")},
          {"data/points1.orv", "0 0 0\nPOINT# 0 0 0 0 0 0 NULL\n"}},
         1, "data/points1.orv: warning: POINTLIST# is on but data/points1.orv.lst does not exist"},
        {"forest model missing",
         {{"data/level1.orv", levelWith("FOLIAGE#", "foliage1.orv")},
          {"data/foliage1.orv", "FOREST# TRUE none none 150 tree.x figure.x 1 10 10\n"}},
         1, "data/foliage1.orv:1: warning: model models/tree.x does not exist"},
        {"forest model broken, which costs only the forest",
         {{"data/level1.orv", levelWith("FOLIAGE#", "foliage1.orv")},
          {"data/foliage1.orv", "FOREST# TRUE none none 150 figure.x tree.x 1 10 10\n"},
          {"models/tree.x", truncatedModel("tree.x")}},
         1, "data/foliage1.orv:1: warning: model models/tree.x cannot be loaded: "},
        {"forest positions cut off",
         {{"data/level1.orv", levelWith("FOLIAGE#", "foliage1.orv")},
          {"data/foliage1.orv", "PATCH# a.png 10 60 1 1\nFOREST# TRUE none none 150 figure.x figure.x 3 10 10 20\n"}},
         2, "data/foliage1.orv:2: error: FOREST# needs 13 values; the file ends after 10"},
        // The level's model list: one slot for each name the world, physics and foliage files use.
        {"world models past MAXMODELS#",
         {{"data/configure.orv", "MAXMODELS# 2\n"},
          {"data/world1.orv", worldNaming({"figure.x", "crate.x", "figure.x", "rock.x"})},
          {"models/crate.x", demoModel("crate.x")}, {"models/rock.x", demoModel("rock.x")}},
         2, "data/world1.orv:7: error: level data/level1.orv uses 3 models, more than MAXMODELS# 2: model "
            "models/rock.x finds the list full and the world does not load"},
        {"models at MAXMODELS#, one named by the world and physics, the water's outside the list",
         {{"data/configure.orv", "MAXMODELS# 2\n"},
          {"data/level1.orv", "TERRAIN# terrain1.orv PAWNS# pawns1.orv WORLD# world1.orv PHYSICS# physics1.orv\n"
                              "WATER# rock.x a.png b.png 1.0 none none\n"},
          {"data/world1.orv", worldNaming({"figure.x", "crate.x"})},
          {"data/physics1.orv", "OBJECT# crate.x 4 1 2 3 0 none none\n"},
          {"models/crate.x", demoModel("crate.x")}, {"models/rock.x", demoModel("rock.x")}},
         0, ""},
        {"one file named two ways takes two slots",
         {{"data/configure.orv", "MAXMODELS# 1\n"}, {"data/world1.orv", worldNaming({"figure.x", "FIGURE.x"})}}, 2,
         "data/world1.orv:5: error: level data/level1.orv uses 2 models, more than MAXMODELS# 1: model "
         "models/FIGURE.x"},
        {"physics object past MAXMODELS#, which ends the game",
         {{"data/configure.orv", "MAXMODELS# 1\n"}, {"data/level1.orv", levelWith("PHYSICS#", "physics1.orv")},
          {"data/physics1.orv", "BODY# 1 2 3 4 5 6\nOBJECT# crate.x 4 1 2 3 0 none none\n"},
          {"models/crate.x", demoModel("crate.x")}},
         2, "data/physics1.orv:2: error: level data/level1.orv uses 2 models, more than MAXMODELS# 1: model "
            "models/crate.x finds the list full and the game ends"},
        {"forest past MAXMODELS#, which costs the foliage",
         {{"data/configure.orv", "MAXMODELS# 2\n"}, {"data/level1.orv", levelWith("FOLIAGE#", "foliage1.orv")},
          {"data/foliage1.orv", "FOREST# TRUE none none 150 tree.x tree_far.x 1 10 10\n"},
          {"models/tree.x", demoModel("tree.x")}, {"models/tree_far.x", demoModel("tree_far.x")}},
         1, "data/foliage1.orv:1: warning: level data/level1.orv uses 3 models, more than MAXMODELS# 2: model "
            "models/tree_far.x finds the list full and the level loads without its foliage"},
        {"model list made anew for each level",
         {{"data/configure.orv", "MAXMODELS# 1\n"},
          {"data/level2.orv", "TERRAIN# terrain1.orv PAWNS# pawns1.orv WORLD# world2.orv\n"},
          {"data/world2.orv", worldNaming({"crate.x"})}, {"models/crate.x", demoModel("crate.x")},
          {"scripts/menu.s", "Menu {\n    MENU [() {\n        LoadWorldFile(\"level1.orv\");\n"
                             "        LoadWorldFile(\"level2.orv\");\n    }]\n}\n"}},
         0, ""},
    };
    // Built once for all rows, so the PNG images are generated and the demo files read only one
    // time.
    const FolderChanges clean = cleanGame();
    for (const CheckCase& c : cases) {
        // Emptied before each row, so files that a previous row added or removed do not carry
        // over.
        fs::remove_all(folder);
        write(clean);
        // The changes go on after the clean game, so they replace its files or delete them.
        write(c.changes);
        std::string output;
        // A mismatch prints the row's label and the whole report, so the failing row can be seen
        // directly.
        EXPECT_EQ(check(output), c.exitStatus) << c.what << "\n" << output;
        // An empty finding means the report must be empty as well, not just give exit status 0.
        // Otherwise the finding only has to appear somewhere in the report.
        if (*c.finding == '\0') EXPECT_EQ(output, "") << c.what;
        else EXPECT_NE(output.find(c.finding), std::string::npos) << c.what << "\n" << output;
    }
}

// The file is changed behind the checker's back: what it reports then shows which imports it kept.
TEST_F(GameChecker, ReadsEachModelOncePerImportPath) {
    // rock.x starts out holding the crate demo model. The row "pawn model without an animation
    // set" shows that this model loads but has no animation set.
    write({{"models/rock.x", demoModel("crate.x")}});
    const GameFolder game(folder.string());
    // The same ModelCheck serves every call below, so whatever it keeps from one check is there
    // for the next.
    ModelCheck models(game);
    std::ostringstream out;
    Report report(out);
    // This first static use reads the file and succeeds.
    EXPECT_TRUE(models.check("here", "model", "rock.x", ModelUse::Static, Severity::Error, report));
    // From here on the file is no longer a model, so any check that reads it again fails.
    write({{"models/rock.x", "not a model"}});
    // The same file, named with other capitals, is expected to pass as a static model. That means
    // the load made above is used again and the file is not reread.
    EXPECT_TRUE(models.check("again", "model", "ROCK.x", ModelUse::Static, Severity::Error, report));
    // A pawn use goes through its own import, which reads the rewritten file and fails. Had it
    // still read the crate model, it would fail for lacking an animation set instead of with the
    // message checked next.
    EXPECT_FALSE(models.check("pawn", "model", "rock.x", ModelUse::Pawn, Severity::Error, report));
    // rfind from position 0 can only match at the start, so the whole output must begin with the
    // pawn finding. This shows the two static checks printed nothing.
    EXPECT_EQ(out.str().rfind("pawn: error: model models/rock.x cannot be loaded: ", 0), 0u) << out.str();
}

}  // namespace
