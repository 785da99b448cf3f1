/*
 * Checks how loadParticleData turns the particle file into numbered definitions, registers effect
 * names in the hash manager's table and loads textures. Each test writes the file through the
 * fixture's loadParticles, and each load replaces the previous definitions, so definition(0) is
 * the newest first record. Texture tests start the device first and read the error log, where a
 * failed texture puts its message and then its file name on the next line.
 */
#include "ParticleFixture.h"

namespace {

using ParticleFileTest = ParticleFixture;


// One record sets every key, the unknown SOMETHINGELSE# is skipped with its operand, and the
// second record shows the defaults.
TEST_F(ParticleFileTest, EveryKeyLandsInItsRecordAndNamesMapToRecordOrder) {
    ASSERT_TRUE(loadParticles(
        "BEGIN# TYPE# PARTICLE EFFECTNAME# fire GROW# 3.5 RADIUS# 12 VELOCITY# 1 2 3 4 5 6"
        " ACCELERATION# -1 -2 -3 1 2 3 LIFETIME# 2.5 BLENDTWO# TRUE COLOR# 0.1 0.2 0.3 0.4"
        " COLORFADE01# 1 0 0 1 COLORFADE02# 0 1 0 1 COLORFADE03# 0 0 1 0 STARTOFFSET# -4 0 0 4 0 0"
        " GRAVITY# 0 -9.8 0 USEZWRITE# TRUE BOUNCE# TRUE TOTALTIME# 3 SIZE# 1.5 EMITRATE# 20 NUMPARTICLES# 42"
        " SOMETHINGELSE# 7 END#\n"
        "BEGIN# EFFECTNAME# smoke END#\n"));
    ASSERT_EQ(particles().definitionCount(), 2);
    const ParticleDefinition& fire = *particles().definition(0);
    EXPECT_EQ(fire.name.view(), "fire");
    // GROW# both stores the grow value and marks the effect as growing.
    EXPECT_TRUE(fire.grows);
    EXPECT_EQ(fire.grow, 3.5f);
    EXPECT_EQ(fire.radius, 12.0f);
    EXPECT_TRUE((fire.velocityMin == math::Vec3{1, 2, 3} && fire.velocityMax == math::Vec3{4, 5, 6}));
    EXPECT_TRUE((fire.accelerationMin == math::Vec3{-1, -2, -3} && fire.accelerationMax == math::Vec3{1, 2, 3}));
    EXPECT_EQ(fire.lifetime, 2.5f);
    EXPECT_TRUE(fire.blendTwo);
    EXPECT_TRUE((fire.colour == math::Vec4{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE((fire.colourFades[0] == math::Vec4{1, 0, 0, 1}));
    EXPECT_TRUE((fire.colourFades[2] == math::Vec4{0, 0, 1, 0}));
    EXPECT_TRUE((fire.startOffsetMin == math::Vec3{-4, 0, 0} && fire.startOffsetMax == math::Vec3{4, 0, 0}));
    EXPECT_TRUE((fire.gravity == math::Vec3{0, -9.8f, 0}));
    EXPECT_TRUE(fire.zWrite);
    EXPECT_TRUE(fire.bounce);
    EXPECT_EQ(fire.totalTime, 3.0f);
    // A positive TOTALTIME# makes the effect timed rather than endless.
    EXPECT_FALSE(fire.endless);
    EXPECT_EQ(fire.size, 1.5f);
    EXPECT_EQ(fire.emitRate, 20.0f);
    EXPECT_EQ(fire.particleCount, 42);
    // index is the record's position in the file, the same number the name table maps the name to.
    EXPECT_EQ(fire.index, 0);

    const ParticleDefinition& smoke = *particles().definition(1);
    EXPECT_EQ(smoke.index, 1);
    // The record gives only a name, so the blend pair keeps its defaults of 5 and 6, blendTwo and
    // growth stay off, the missing TOTALTIME# leaves it endless and texture slot 0 holds -1.
    EXPECT_EQ(smoke.sourceBlend, 5);
    EXPECT_EQ(smoke.destinationBlend, 6);
    EXPECT_FALSE(smoke.blendTwo);
    EXPECT_FALSE(smoke.grows);
    EXPECT_TRUE(smoke.endless);
    EXPECT_EQ(smoke.textures[0], -1);

    const NameTable& names = engine->hashManager->particleEffects;
    EXPECT_EQ(names.lookup("fire"), 0);
    EXPECT_EQ(names.lookup("smoke"), 1);
    // Lookup is case sensitive: Smoke differs from smoke and gives -1.
    EXPECT_EQ(names.lookup("Smoke"), -1);
}

TEST_F(ParticleFileTest, TotalTimeAtOrBelowZeroIsEndless) {
    const struct {
        const char* value;
        bool endless;
    } cases[] = {{"0", true}, {"-2", true}, {"0.01", false}, {"nonsense", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(loadParticles("BEGIN# TOTALTIME# " + std::string(c.value) + " END#"));
        EXPECT_EQ(particles().definition(0)->endless, c.endless);
    }
}

TEST_F(ParticleFileTest, BlendNamesAreRenderStateValuesAndUnknownNamesKeepTheDefaults) {
    ASSERT_TRUE(loadParticles("BEGIN# BLEND# D3DBLEND_ONE D3DBLEND_ZERO END#\n"
                              "BEGIN# BLEND# ONE D3DCULL_NONE_NOT END#\n"));
    // Known render-state names become their numbers: D3DBLEND_ONE gives 2 and D3DBLEND_ZERO gives
    // 1.
    EXPECT_EQ(particles().definition(0)->sourceBlend, 2);
    EXPECT_EQ(particles().definition(0)->destinationBlend, 1);
    // ONE lacks the prefix and D3DCULL_NONE_NOT is no blend name, so both values keep the
    // defaults.
    EXPECT_EQ(particles().definition(1)->sourceBlend, 5);
    EXPECT_EQ(particles().definition(1)->destinationBlend, 6);
}

// The frame count steps through the texture slots when drawn, so it never exceeds them.
TEST_F(ParticleFileTest, AnimatedFrameCountsStayWithinTheTextureSlots) {
    const struct {
        const char* frames;
        int kept;
    } cases[] = {{"3", 3}, {"31", 31}, {"40", 31}, {"-4", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        ASSERT_TRUE(loadParticles("BEGIN# TYPE# ANIMATED " + std::string(c.frames) + " 0.25 END#"));
        EXPECT_EQ(particles().definition(0)->frameCount, c.kept);
        EXPECT_EQ(particles().definition(0)->frameDuration, 0.25f);
    }
}

TEST_F(ParticleFileTest, AMissingFileFailsAndAnEmptyOneHoldsNoEffects) {
    // A missing file and an empty file name both fail; an empty file loads with no records, so
    // starting definition 0 answers -1.
    EXPECT_FALSE(particles().loadParticleData(*engine, engine->renderStateTables.get(), "absent.orv"));
    EXPECT_FALSE(particles().loadParticleData(*engine, engine->renderStateTables.get(), ""));
    EXPECT_TRUE(loadParticles(""));
    EXPECT_EQ(particles().definitionCount(), 0);
    EXPECT_EQ(particles().spawnEffect({}, 0), -1);
}

// Records are counted by their "BEGIN#"; keys that "END#" pushes past the last record are read past,
// operands and all, instead of being written beyond the records.
TEST_F(ParticleFileTest, KeysBeyondTheLastRecordAreReadPast) {
    // One BEGIN# makes one record; the leading END# steps past it, so early's keys and the stray
    // ones, texture and blend operands included, land beyond it and are read past: no name
    // registered, count left at 0, no texture loaded.
    ASSERT_TRUE(loadParticles("END# BEGIN# EFFECTNAME# early NUMPARTICLES# 5 END#\n"
                              "EFFECTNAME# stray TEXTURENAME# nowhere.png SIZE# 3 BLEND# D3DBLEND_ONE D3DBLEND_ONE END#"));
    ASSERT_EQ(particles().definitionCount(), 1);
    EXPECT_EQ(particles().definition(0)->particleCount, 0);
    EXPECT_EQ(engine->hashManager->particleEffects.lookup("early"), -1);
    EXPECT_EQ(engine->hashManager->particleEffects.lookup("stray"), -1);
    EXPECT_EQ(particles().textureCount(), 0);
}

TEST_F(ParticleFileTest, TexturesLoadIntoSlotsAndAnimatedOnesByFrameNumber) {
    // Loading textures needs the graphics device.
    startDevice();
    writeImage("puff.png", 0xFF0000);
    for (const char* frame : {"flame0.bmp", "flame1.bmp", "flame2.bmp"}) writeImage(frame, 0x00FF00);
    // An animated record's TEXTURENAME# is a stem: flame.png loads flame0.bmp to flame2.bmp, one
    // per frame.
    ASSERT_TRUE(loadParticles("BEGIN# TYPE# PARTICLE TEXTURENAME# puff.png END#\n"
                              "BEGIN# TYPE# ANIMATED 3 0.1 TEXTURENAME# flame.png END#\n"));
    // Texture numbers run across records in load order: puff takes 0 and the three frames 1 to 3,
    // while the fourth frame slot stays -1.
    EXPECT_EQ(particles().textureCount(), 4);
    EXPECT_EQ(particles().definition(0)->textures[0], 0);
    const ParticleDefinition& flame = *particles().definition(1);
    EXPECT_EQ((std::vector<int>{flame.textures[0], flame.textures[1], flame.textures[2], flame.textures[3]}),
              (std::vector<int>{1, 2, 3, -1}));
    for (int i = 0; i < 4; ++i) EXPECT_NE(particles().texture(i), nullptr);
}

TEST_F(ParticleFileTest, AMissingTextureFailsTheFileWithItsName) {
    startDevice();
    writeImage("flame0.bmp", 0x00FF00);
    const struct {
        const char* file;
        const char* missing;
    } cases[] = {
        {"BEGIN# TEXTURENAME# gone.png END#", "gone.png"},
        {"BEGIN# TYPE# ANIMATED 2 0.1 TEXTURENAME# flame.png END#", "flame1.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(loadParticles(c.file));
        EXPECT_TRUE(logHasPair("Could Not Load Particle Texture.", c.missing));
    }
}

// Room for 31 textures per record in all: the 32nd of a one-record file fails like a missing one.
TEST_F(ParticleFileTest, TheTextureListHoldsThirtyOnePerRecord) {
    startDevice();
    writeImage("dot.png", 0xFFFFFF);
    std::string names;
    // 31 names fill one record; a 32nd in the same record fails with its name, yet the same 32
    // split over two records load.
    for (int i = 0; i < 31; ++i) names += " TEXTURENAME# dot.png";
    ASSERT_TRUE(loadParticles("BEGIN#" + names + " END#"));
    EXPECT_EQ(particles().textureCount(), 31);
    EXPECT_FALSE(loadParticles("BEGIN#" + names + " TEXTURENAME# dot.png END#"));
    EXPECT_TRUE(logHasPair("Could Not Load Particle Texture.", "dot.png"));
    ASSERT_TRUE(loadParticles("BEGIN#" + names + " END# BEGIN# TEXTURENAME# dot.png END#"));
    EXPECT_EQ(particles().textureCount(), 32);
}

}  // namespace
