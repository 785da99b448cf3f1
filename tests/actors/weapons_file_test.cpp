/*
 * Tests how WeaponsManager reads its file into weapons: each record key, the defaults left for the
 * rest, how a scope subset is found, which failures fail the load and what they log, stray END#
 * markers, and the rifle shipped with the game. Records run from BEGIN# to END#, and a file with
 * none fails.
 */
#include "WeaponFixture.h"

#include "gfx/Mesh.h"
#include "math/Rotation.h"

namespace {

using WeaponsFile = WeaponFixture;

TEST_F(WeaponsFile, ReadsEveryKeyOfARecord) {
    // Registers flash as a known particle effect, so the MUZZLEFLASH key keeps it.
    engine->hashManager->particleEffects.insert("flash", 0);
    ASSERT_TRUE(loadWeapons("BEGIN#\nMODEL# gun.x\nMUZZLEFLASH# flash\nSCALE# 2\nFLASHTIME# 0.1\nROTATION# 0.5 0.25 0\n"
                            "FIRERATE# 0.5\nOFFSET# 1 -1 2\nFLASHOFFSET# 0 0.5 3\nRECOIL# 0 0 -4\nSWITCH# 0 -10 0\nEND#\n"));
    ASSERT_EQ(weapons().weaponCount(), 1);
    const Weapon& gun = weapons().weapon(0);
    ASSERT_NE(gun.mesh, nullptr);
    EXPECT_EQ(gun.mesh->stride(), 44u) << "converted to the tangent-space layout";
    EXPECT_EQ(gun.materialCount, 2);
    EXPECT_NE(gun.colour, nullptr);
    EXPECT_NE(gun.normalMap, nullptr);
    EXPECT_EQ(gun.muzzleFlash.view(), "flash");
    EXPECT_EQ(gun.scale, math::matrixScaling(2, 2, 2));
    EXPECT_FLOAT_EQ(gun.flashTime, 0.1f);
    EXPECT_EQ(gun.rotation, math::matrixRotationYawPitchRoll(0.5f, 0.25f, 0.0f)) << "radians as written";
    EXPECT_FLOAT_EQ(gun.fireRate, 0.5f);
    EXPECT_EQ(gun.offset, (math::Vec3{1, -1, 2}));
    EXPECT_EQ(gun.flashOffset, (math::Vec3{0, 0.5f, 3}));
    EXPECT_EQ(gun.recoil, (math::Vec3{0, 0, -4}));
    EXPECT_EQ(gun.switchOffset, (math::Vec3{0, -10, 0}));
    // The remaining fields hold their defaults: no flash instance, no scope, no scope subset and
    // zoom 64.
    EXPECT_EQ(gun.flashInstance, -1);
    EXPECT_FALSE(gun.scope);
    EXPECT_EQ(gun.scopeSubset, -1);
    EXPECT_EQ(gun.zoom, 64);
    // The scope texture is made even though no weapon has a scope.
    EXPECT_NE(weapons().scopeTexture(), nullptr);
}

TEST_F(WeaponsFile, AScopeIsTheSubsetTexturedWithTheScopeImage) {
    ASSERT_TRUE(loadWeapons("BEGIN# MODEL# gun.x END# BEGIN# MODEL# scoped.x MUZZLEFLASH# unknown END#"));
    ASSERT_EQ(weapons().weaponCount(), 2);
    const Weapon& scoped = weapons().weapon(1);
    EXPECT_TRUE(scoped.scope);
    // Subset 1 of scoped.x is the one textured with SCOPE.bmp, and the media log records that
    // image being loaded.
    EXPECT_EQ(scoped.scopeSubset, 1);
    EXPECT_TRUE(scoped.muzzleFlash.empty()) << "a name the particle file does not define is ignored";
    const auto& media = engine->mediaLog.lines();
    EXPECT_NE(std::find_if(media.begin(), media.end(), [](const std::string& line) { return line.ends_with("SCOPE.bmp"); }),
              media.end());
}

TEST_F(WeaponsFile, FilesWithoutARecordFailSilently) {
    // An empty file and a file without BEGIN# have no record.
    for (const char* text : {"", "MODEL# gun.x END#"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(loadWeapons(text));
    }
    EXPECT_FALSE(weapons().load(*engine, "missing.orv"));
    EXPECT_EQ(weapons().weaponCount(), 0);
    // None of these failures writes to the message log.
    EXPECT_EQ(engine->messageLog.lines().size(), 0u);
}

// The log gets the fixed lines only (names and library reasons go to the console): none for a model
// that does not load, one for a texture that does not.
TEST_F(WeaponsFile, AModelThatDoesNotLoadFailsTheFile) {
    // bare.x loads as a model, but its nothing.png texture does not, which gives the single log
    // line.
    writeFile("models/bare.x", weaponModel("nothing.png", "SCOPE.bmp"));
    writeFile("models/broken.x", "xof 0303txt 0032\nMesh {");
    struct Case {
        const char* model;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{"absent.x", {}}, Case{"broken.x", {}}, Case{"bare.x", {"Could Not Load Weapons Texture."}}}) {
        SCOPED_TRACE(c.model);
        engine->messageLog.clear();
        EXPECT_FALSE(loadWeapons(std::string("BEGIN# MODEL# ") + c.model + " END#"));
        EXPECT_EQ(engine->messageLog.lines(), c.lines);
    }
}

TEST_F(WeaponsFile, StrayEndsStayInsideTheTable) {
    // Tokens after the stray END# lie outside any record, so neither the fire rate 3 nor the
    // absent model is read, and the file loads.
    ASSERT_TRUE(loadWeapons("BEGIN# FIRERATE# 2 END# END# FIRERATE# 3 END# MODEL# absent.x"));
    ASSERT_EQ(weapons().weaponCount(), 1);
    EXPECT_FLOAT_EQ(weapons().weapon(0).fireRate, 2.0f);
}

}  // namespace

namespace {

TEST_F(WeaponsFile, TheShippedRifleLoadsWithItsScope) {
    const std::filesystem::path game = std::filesystem::path(ORVAL_SOURCE_DIR) / "game";
    // Copies the rifle's model, texture and weapons file into the test root, so the game's own
    // data is loaded through the usual paths.
    std::filesystem::copy_file(game / "models" / "rifle.x", root / "models" / "rifle.x");
    std::filesystem::copy_file(game / "textures" / "rifle.png", root / "textures" / "rifle.png");
    std::filesystem::copy_file(game / "data" / "weapons.orv", root / "data" / "shipped.orv");
    ASSERT_TRUE(weapons().load(*engine, "shipped.orv"));
    ASSERT_GE(weapons().weaponCount(), 1);
    const Weapon& rifle = weapons().weapon(0);
    EXPECT_NE(rifle.mesh, nullptr);
    EXPECT_TRUE(rifle.scope);
    EXPECT_GT(rifle.fireRate, 0.0f);
}

}  // namespace
