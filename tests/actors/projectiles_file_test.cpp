/*
 * Tests how ProjectileManager::load reads a text file of projectile types, through the fixture's
 * loadTypes, which writes the text and loads it. Each BEGIN# ... END# record becomes one type,
 * whose keys set fields. Names of effects and sounds are turned into indices through the engine's
 * HashManager tables, so those tables must be filled before loading. A failed load keeps the types
 * already held, and values missing at the end of a file read as zero.
 */
#include "ProjectileFixture.h"

#include "core/HashManager.h"

namespace {

using ProjectilesFile = ProjectileFixture;

TEST_F(ProjectilesFile, ReadsEveryKeyOfARecord) {
    // The names are registered under the indices the record's effect and sound fields are expected
    // to hold.
    engine->hashManager->particleEffects.insert("trail", 2);
    engine->hashManager->particleEffects.insert("sparks", 4);
    engine->hashManager->sounds.insert("bang", 7);
    ASSERT_TRUE(loadTypes("BEGIN#\nVISIBLE# TRUE\nSPEED# 300\nSIZE# 0.5\nPROJEFFECT# trail\nHITEFFECT# sparks\n"
                          "HITSOUND# bang\nEXPLODE# 12 40\nRANGE# 900\nMASS# 0.25\nCOLOR# 1 0 0 1\n"
                          "NOISERADIUS# 64\nEND#\n"));
    ASSERT_EQ(projectiles().typeCount(), 1);
    const Projectile& type = projectiles().type(0);
    EXPECT_TRUE(type.visible);
    EXPECT_FLOAT_EQ(type.speed, 300.0f);
    EXPECT_FLOAT_EQ(type.size, 0.5f);
    EXPECT_EQ(type.trailEffect, 2);
    EXPECT_EQ(type.hitEffect, 4);
    EXPECT_EQ(type.hitSound, 7);
    EXPECT_TRUE(type.explodes);
    EXPECT_FLOAT_EQ(type.explosionFirst, 12.0f);
    EXPECT_FLOAT_EQ(type.explosionSecond, 40.0f);
    EXPECT_FLOAT_EQ(type.range, 900.0f) << "the type keeps its range; only a launch squares it";
    EXPECT_FLOAT_EQ(type.mass, 0.25f);
    EXPECT_FLOAT_EQ(type.noiseRadius, 64.0f);
    const math::Vec4 red{1, 0, 0, 1};
    // The one COLOR# value is written into the diffuse, ambient, specular and emissive colours
    // alike, with power fixed at 1.
    EXPECT_EQ(type.material.diffuse, red);
    EXPECT_EQ(type.material.ambient, red);
    EXPECT_EQ(type.material.specular, red);
    EXPECT_EQ(type.material.emissive, red);
    EXPECT_FLOAT_EQ(type.material.power, 1.0f);
}

TEST_F(ProjectilesFile, EachRecordStartsFromTheDefaultsAndUnknownNamesAreNone) {
    // The first record sets every field the second one checks, so the second record's defaults
    // show that each record is reset rather than carrying values over; "nothing" is not a
    // registered effect name.
    ASSERT_TRUE(loadTypes("BEGIN# VISIBLE# TRUE SIZE# 9 EXPLODE# 1 2 HITEFFECT# nothing END#\n"
                          "BEGIN# SPEED# 40 VISIBLE# yes END#\n"));
    ASSERT_EQ(projectiles().typeCount(), 2);
    EXPECT_EQ(projectiles().type(0).hitEffect, -1);
    const Projectile& second = projectiles().type(1);
    EXPECT_FALSE(second.visible) << "only TRUE switches on";
    // 2 is the size a record gets when it has no SIZE# key.
    EXPECT_FLOAT_EQ(second.size, 2.0f);
    EXPECT_FALSE(second.explodes);
    EXPECT_FLOAT_EQ(second.explosionFirst, 0.0f);
    EXPECT_EQ(second.trailEffect, -1);
    EXPECT_EQ(second.hitSound, -1);
    EXPECT_FLOAT_EQ(second.speed, 40.0f);
}

TEST_F(ProjectilesFile, FilesWithoutARecordFailAndKeepTheTypesLoaded) {
    ASSERT_TRUE(loadTypes("BEGIN# SPEED# 5 END#"));
    // An empty file, a record with no BEGIN# and a lower-case begin# all count as having no
    // record, since the key match is case sensitive.
    for (const char* text : {"", "SPEED# 5 END#", "begin# SPEED# 5 END#"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(loadTypes(text));
        ASSERT_EQ(projectiles().typeCount(), 1);
        EXPECT_FLOAT_EQ(projectiles().type(0).speed, 5.0f);
    }
    EXPECT_FALSE(projectiles().load(*engine, "missing.orv"));
}

// Keys past the last record's end have no type to land in; a file cut short reads its missing values
// as zero.
TEST_F(ProjectilesFile, StrayEndsAndATruncatedRecordStayInsideTheTable) {
    // The stray second END# and the keys after it have no open record, so the table holds one type
    // with only SPEED# 5 applied.
    ASSERT_TRUE(loadTypes("BEGIN# SPEED# 5 END# END# SPEED# 9 END# SIZE# 4"));
    ASSERT_EQ(projectiles().typeCount(), 1);
    EXPECT_FLOAT_EQ(projectiles().type(0).speed, 5.0f);
    EXPECT_FLOAT_EQ(projectiles().type(0).size, 2.0f);

    // The colour reader takes four numbers, reading EXPLODE# and the missing end as zeros, so no
    // explode key is ever seen.
    ASSERT_TRUE(loadTypes("BEGIN# COLOR# 0.5 EXPLODE#"));
    const Projectile& cut = projectiles().type(0);
    EXPECT_EQ(cut.material.diffuse, (math::Vec4{0.5f, 0, 0, 0}));
    EXPECT_FALSE(cut.explodes) << "EXPLODE# was read as a colour value";
}

}  // namespace
