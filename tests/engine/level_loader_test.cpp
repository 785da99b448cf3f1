/*
 * Checks that loadLevel reads a level file's sections into engine state and passes sub-file names
 * to the LevelSubLoaders callbacks. The fixture swaps those callbacks for recorders that append
 * "kind:name" to loaded and succeed. The tests check the fixed order in which the sub-files are
 * loaded and the values parsed from each section. They also check which sub-loader failures make
 * loadLevel return false and which only log, and how missing, truncated or unopenable input is
 * handled.
 */
#include "EngineFixture.h"

#include <algorithm>

#include "actors/Player.h"
#include "core/HashManager.h"
#include "engine/LevelLoader.h"

namespace {

using Lines = std::vector<std::string>;

// An engine whose sub-file loads all succeed unless a test says otherwise, recording what they got.
class LevelFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine = std::make_unique<Engine>(root.string());
        engine->hashManager = std::make_unique<HashManager>();
        LevelSubLoaders& l = engine->levelLoaders;
        // Builds a recorder for one kind: it notes the name it got and reports success.
        auto record = [this](const char* what) {
            return [this, what](const std::string& name) {
                loaded.push_back(std::string(what) + ":" + name);
                return true;
            };
        };
        l.terrain = record("terrain");
        l.pawns = record("pawns");
        l.points = record("points");
        l.world = record("world");
        l.triggers = record("triggers");
        l.physics = record("physics");
        l.foliage = record("foliage");
        // Only the first and last of the six face names are recorded. Returning 0 counts as
        // success, while the later test shows that -1 fails.
        l.skyBox = [this](const std::array<Name32, 6>& faces) {
            loaded.push_back(std::string("sky:") + faces[0].c_str() + "," + faces[5].c_str());
            return 0;
        };
        l.water = [this](const WaterSection& water) {
            // The recorded numbers are the ids that the effect and sound names resolved to.
            loaded.push_back("water:" + std::to_string(water.particleEffect) + "," + std::to_string(water.sound));
            return true;
        };
    }
    void TearDown() override {
        engine.reset();
        EngineFixture::TearDown();
    }

    bool load(const std::string& text) {
        writeFile("data/level.orv", text);
        // Every call rewrites the same file, so a test can load several levels in turn.
        return loadLevel(*engine, "level.orv");
    }

    bool logged(const std::string& line) const {
        const auto& lines = engine->messageLog.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::unique_ptr<Engine> engine;
    Lines loaded;
};

TEST_F(LevelFixture, SubFilesLoadInTheFixedOrderAfterTheSections) {
    // The sections are written in roughly reverse order, yet the loads still come sky, terrain,
    // pawns, points, world, triggers, physics, foliage.
    EXPECT_TRUE(load("FOLIAGE# f.orv PHYSICS# p.orv TRIGGER# t.orv WORLD# w.orv POINTS# pt.orv PAWNS# pw.orv "
                     "TERRAIN# tr.orv SKYBOX# a b c d e f"));
    EXPECT_EQ(loaded, (Lines{"sky:a,f", "terrain:tr.orv", "pawns:pw.orv", "points:pt.orv", "world:w.orv",
                             "triggers:t.orv", "physics:p.orv", "foliage:f.orv"}));
    EXPECT_TRUE(engine->levelLoaded);
    EXPECT_TRUE(engine->foliageLoaded);
    const Lines& lines = engine->messageLog.lines();
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), (Lines{"Loading Level:", "level.orv", "Found Foliage Data."}));
}

TEST_F(LevelFixture, NoFoliageSectionStillSucceeds) {
    // With no FOLIAGE# section the foliage loader gets an empty name. This loader fails on it, so
    // foliageLoaded stays false while the level still succeeds.
    engine->levelLoaders.foliage = [](const std::string& name) { return !name.empty(); };
    EXPECT_TRUE(load("TERRAIN# t.orv"));
    EXPECT_FALSE(engine->foliageLoaded);
    EXPECT_TRUE(logged("No Foliage Loaded."));
}

TEST_F(LevelFixture, SectionValues) {
    EXPECT_TRUE(load("SUN# 1 2 3 4 5 6 7\nFOG# 10 200 0.5 0.25 1\nGRAVITY# 0 -20 1\n"
                     "PLAYER# 100 5 -50 90 6 3 12 0.5"));
    // SUN# gives seven numbers and sunOffset holds the last four. FOG#'s three colour values get
    // an alpha of 1 that the file does not give.
    EXPECT_EQ(std::vector<float>(engine->frame.sunOffset, engine->frame.sunOffset + 4), (std::vector<float>{4, 5, 6, 7}));
    EXPECT_EQ(std::vector<float>(engine->frame.fogColour, engine->frame.fogColour + 4), (std::vector<float>{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(engine->frame.fogStart, 10.0f);
    EXPECT_EQ(engine->frame.fogEnd, 200.0f);
    EXPECT_EQ(engine->gravity[1], -20.0f);
    ASSERT_TRUE(engine->player);
    EXPECT_EQ(engine->player->position().x, 100.0f);  // used as written, not scaled
    // The 90 is read as degrees and stored as radians: 90 × π / 180 ≈ 1.5707963.
    EXPECT_NEAR(engine->player->rotation().y, 1.5707963f, 1e-6f);
    EXPECT_EQ(engine->player->radius(), 6.0f);
    const math::Vec3 extent = engine->player->collisionExtent();
    EXPECT_EQ(std::vector<float>({extent.x, extent.y, extent.z}), (std::vector<float>{3, 6, 3}));
    // Of PLAYER#'s last four numbers, 6 is the radius, 3 the camera height, 12 the head-bob speed
    // and 0.5 the head-bob height.
    EXPECT_EQ(engine->player->cameraHeight, 3.0f);
    EXPECT_EQ(engine->player->headBobSpeed, 12.0f);
    EXPECT_EQ(engine->player->headBobHeight, 0.5f);
    EXPECT_TRUE(logged("Found Sun Data."));
    EXPECT_TRUE(logged("Found Fog."));
    EXPECT_TRUE(logged("Found Gravity."));
}

TEST_F(LevelFixture, WaterLooksUpItsEffectAndSound) {
    // The names are registered first, so the water section's "splash" and "waves" resolve to ids 4
    // and 2.
    engine->hashManager->particleEffects.insert("splash", 4);
    engine->hashManager->sounds.insert("waves", 2);
    EXPECT_TRUE(load("WATER# a.png b.png c.png 12.5 splash waves"));
    EXPECT_EQ(loaded.front(), "water:4,2");
    EXPECT_TRUE(logged("Found Water Data"));
}

struct FailureCase {
    const char* failing;
    const char* message;
    bool levelFails;
};

TEST_F(LevelFixture, WhichFailuresEndTheLevelsSuccess) {
    const FailureCase cases[] = {
        {"terrain", "Could Not Load Terrain", true},   {"pawns", "Could Not Load Pawns", true},
        {"world", "Could Not Load World", true},       {"points", "Could Not Load Points", false},
        {"triggers", "Could Not Load Triggers", false}, {"physics", "Could Not Load Physical Objects", false},
        {"foliage", "No Foliage Loaded.", false},
    };
    for (const FailureCase& c : cases) {
        LevelSubLoaders& l = engine->levelLoaders;
        LevelSubLoaders::FileLoad* slots[] = {&l.terrain, &l.pawns, &l.points, &l.world,
                                             &l.triggers, &l.physics, &l.foliage};
        const char* names[] = {"terrain", "pawns", "points", "world", "triggers", "physics", "foliage"};
        // All seven loaders are replaced on each pass, so only the named one fails. The log is
        // then cleared, so logged() sees this load's lines only.
        for (int i = 0; i < 7; ++i) {
            *slots[i] = [fail = std::string(names[i]) == c.failing](const std::string&) { return !fail; };
        }
        engine->messageLog.clear();
        // Only TERRAIN# is given, yet the failure messages show that every sub-loader is still
        // called, with an empty name where its section is missing. Terrain, pawns and world
        // failures make the result false; the rest only log. levelLoaded is true either way.
        EXPECT_EQ(load("TERRAIN# t"), !c.levelFails) << c.failing;
        EXPECT_TRUE(logged(c.message)) << c.failing;
        EXPECT_TRUE(engine->levelLoaded);
    }
}

TEST_F(LevelFixture, SkyBoxOrWaterFailureEndsTheLevelsSuccess) {
    engine->levelLoaders.skyBox = [](const std::array<Name32, 6>&) { return -1; };
    EXPECT_FALSE(load("SKYBOX# a b c d e f"));
    EXPECT_TRUE(logged("Failed to Load SkyBox."));
    // A null water loader counts as a failure, just as a loader returning false would.
    engine->levelLoaders.water = nullptr;  // no water manager: fails as a missing file would
    EXPECT_FALSE(load("WATER# a b c 1 none none"));
    EXPECT_TRUE(logged("Could Not Load Water"));
}

TEST_F(LevelFixture, UnopenableFileFailsQuietlyAfterDiscardingTheOldLevel) {
    ASSERT_TRUE(load("PLAYER# 0 0 0 0 8 2 10 1"));
    ASSERT_TRUE(engine->player);
    engine->messageLog.clear();
    EXPECT_FALSE(loadLevel(*engine, "missing.orv"));
    // The old level's player is dropped and levelLoaded cleared before the file fails to open. The
    // log then holds only the two announcing lines, with no error line.
    EXPECT_FALSE(engine->player);
    EXPECT_FALSE(engine->levelLoaded);
    EXPECT_EQ(engine->messageLog.lines(), (Lines{"Loading Level:", "missing.orv"}));
}

TEST_F(LevelFixture, GarbageAndTruncatedSectionsReadWhatTheyCan) {
    // Unknown words are skipped. The 40-character terrain name is cut to 31, and FOG# with only
    // start and end leaves the colour at 0.
    EXPECT_TRUE(load("junk 12 TERRAIN# " + std::string(40, 't') + " more junk FOG# 1 2"));
    EXPECT_EQ(loaded[0], "terrain:" + std::string(31, 't'));
    EXPECT_EQ(engine->frame.fogStart, 1.0f);
    EXPECT_EQ(engine->frame.fogEnd, 2.0f);
    EXPECT_EQ(engine->frame.fogColour[0], 0.0f);
}

TEST_F(LevelFixture, MissingSectionsHandEmptyNamesToTheirLoaders) {
    // An empty file still succeeds, and the terrain loader is called with an empty name.
    EXPECT_TRUE(load(""));
    EXPECT_EQ(loaded.front(), "terrain:");
}

}  // namespace
