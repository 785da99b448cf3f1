/*
 * Runs the Engine's start-up with its projectile and weapons files and reads errors.log
 * afterwards. A file that fails ends the start-up with its own message and without the success
 * line, while the files named in configure.orv load and the menu is handed the weapons' scope
 * texture.
 */
#include <algorithm>

#include "actors/ProjectileManager.h"
#include "actors/WeaponsManager.h"
#include "engine/EngineFixture.h"
#include "gfx/Texture.h"
#include "ui/MenuManager.h"

namespace {

using Lines = std::vector<std::string>;

bool contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

using WeaponsStartup = EngineFixture;

// Projectiles load before weapons; either file failing ends the start-up with its message.
TEST_F(WeaponsStartup, AProjectileOrWeaponsFileThatDoesNotLoadEndsTheStartUp) {
    struct Case {
        const char* file;
        const char* text;  // null: the file is missing
        const char* message;
    };
    // SPEED# 5 has no BEGIN# record, and absent.x is a model that does not exist, so both fail as
    // a missing file does.
    for (const Case& c : {Case{"projectiles.orv", nullptr, "Could Not Load Projectile Data."},
                          Case{"projectiles.orv", "SPEED# 5", "Could Not Load Projectile Data."},
                          Case{"weapons.orv", nullptr, "Could Not Load Weapons Data."},
                          Case{"weapons.orv", "BEGIN# MODEL# absent.x END#", "Could Not Load Weapons Data."}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.message);
        if (!window) useDevice(true);
        // Both files are first written as one empty record each, so only the case's file can fail.
        writeFile("data/projectiles.orv", "BEGIN# END#");
        writeFile("data/weapons.orv", "BEGIN# END#");
        std::filesystem::remove(root / "data" / c.file);
        if (c.text) writeFile(std::string("data/") + c.file, c.text);
        {
            Engine engine(root.string());
            engine.mainLoop(platformWith(1), 64, 64, false);
        }
        const Lines lines = readLines("errors.log");
        EXPECT_TRUE(contains(lines, c.message));
        EXPECT_FALSE(contains(lines, "Engine Initiated Successfully."));
        EXPECT_FALSE(contains(lines, "Error Deleting Weapons Manager."));
    }
}

TEST_F(WeaponsStartup, StartUpLoadsTheConfiguredFilesAndLendsTheScopeToTheMenu) {
    useDevice(true);
    // BULLETS# names the projectile file and WEAPONS# the weapons file.
    writeFile("data/configure.orv", "BULLETS# shots.orv WEAPONS# arms.orv");
    // Two records, so two projectile types; the first has speed 7.
    writeFile("data/shots.orv", "BEGIN# SPEED# 7 END# BEGIN# END#");
    writeFile("data/arms.orv", "BEGIN# FIRERATE# 0.5 END#");
    Engine engine(root.string());
    engine.mainLoop(platformWith(1), 64, 64, false);
    ASSERT_TRUE(engine.projectiles && engine.weapons && engine.menuManager);
    EXPECT_EQ(engine.projectiles->typeCount(), 2);
    EXPECT_FLOAT_EQ(engine.projectiles->type(0).speed, 7.0f);
    ASSERT_EQ(engine.weapons->weaponCount(), 1);
    EXPECT_FLOAT_EQ(engine.weapons->weapon(0).fireRate, 0.5f);
    ASSERT_TRUE(engine.menuManager->scopeTexture);
    // The menu's scopeTexture is called and returns the weapons manager's own texture.
    EXPECT_EQ(engine.menuManager->scopeTexture(), engine.weapons->scopeTexture());
    EXPECT_NE(engine.weapons->scopeTexture(), nullptr);
}

}  // namespace
