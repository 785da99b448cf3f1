/*
 * Loads terrain files through engine->levelLoaders.terrain or loadLevel and checks what the
 * terrain manager builds. The checks cover scale and spacing, sample heights taken from a written
 * height map, texture roles, particle-effect and sound lookups, segments, blocks, block lookup by
 * position and frustum culling. SetUp writes the ground textures. record builds one TERRAIN# line
 * naming a height map, four textures and two trailing names. loadTerrainFile writes the text as
 * data/terrain.orv and loads it. Failure cases go through a whole level load and read the message
 * log.
 */
#include <cmath>
#include <limits>

#include "WorldFixture.h"

namespace {

using namespace terrain;

constexpr float kScale = 0.5f;
constexpr float kSpacing = 3.0f;

// This is the same pattern as in the height-field test, so a misplaced row or column changes the
// height.
std::uint8_t patternAt(int row, int column) { return static_cast<std::uint8_t>((row * 7 + column * 13) % 251); }

class TerrainLoadTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        writeGroundTextures();
    }
    // A full 960 x 960 map, the size the loader requires.
    void writePatternMap(const std::string& name) { writeHeightMap(name, 960, 960, patternAt); }
    // The textures are listed as fourth, first, second, third. The extras name a particle effect
    // and a sound.
    static std::string record(const std::string& heightMap, const std::string& extras = "dust step") {
        return "TERRAIN# " + heightMap + " fourth.png first.png second.png third.png " + extras + "\n";
    }
    bool loadTerrainFile(const std::string& text) {
        writeFile("data/terrain.orv", text);
        return engine->levelLoaders.terrain("terrain.orv");
    }
    const Terrain& first() const { return engine->terrains->terrain(0); }
    static float h(int row, int column) { return patternAt(row, column) * kScale; }
};

// The settings pass reads the whole file up to "END#" before any terrain is built, so a scale
// written after the record still applies, and one after "END#" does not.
TEST_F(TerrainLoadTest, SettingsPassThenRecordPass) {
    writePatternMap("map.png");
    // Registering dust as particle effect 4 lets the record's dust resolve to 4.
    engine->hashManager->particleEffects.insert("dust", 4);
    // The text holds a record, then the settings, END#, another scale and a second record. Only
    // what comes before END# counts.
    ASSERT_TRUE(loadTerrainFile(record("map.png") + "SPACING# 3 SCALE# 0.5 END# SCALE# 9 " + record("map.png")));

    EXPECT_EQ(engine->terrainScale, kScale);
    EXPECT_EQ(engine->terrainSpacing, kSpacing);
    ASSERT_EQ(engine->terrains->count(), 1) << "the record after END# is not read";
    EXPECT_EQ(first().sampleHeight(17, 40), h(17, 40));
    // The manager's heightAt must equal the first terrain's own heightAt exactly.
    EXPECT_NEAR(engine->terrains->heightAt(40.5f * kSpacing, 17.25f * kSpacing),
                first().heightAt(40.5f * kSpacing, 17.25f * kSpacing), 0.0f);
    EXPECT_EQ(first().particleEffect, 4);
    // step is not in the sound table, so the lookup gives -1.
    EXPECT_EQ(first().sound, -1) << "a sound the sound table does not know";
    const struct {
        int role;
        const char* name;
    } roles[] = {{0, "first.png"}, {1, "second.png"}, {2, "third.png"}, {3, "fourth.png"}};
    for (const auto& role : roles) {
        EXPECT_EQ(first().textureIndex(role.role), engine->hashManager->textures.lookup(role.name)) << role.name;
    }
    const auto& media = engine->mediaLog.lines();
    // The file is logged once in the media log even though it is read in two passes.
    EXPECT_EQ(std::count_if(media.begin(), media.end(), [](const std::string& line) { return line.ends_with("/terrain.orv"); }), 1);
    const math::Vec3 top = first().boxMax();
    // The box reaches 896 squares times 3 = 2688 on x and z, and its top is the doubled maximum,
    // 250 * 0.5 * 2.
    EXPECT_EQ(top.x, 896 * kSpacing);
    EXPECT_EQ(top.z, 896 * kSpacing);
    EXPECT_EQ(top.y, 250 * kScale * 2.0f);
}

TEST_F(TerrainLoadTest, RecordsBeyondTheCapacityAreIgnored) {
    writeFlatHeightMap("map.png", 10);
    // The fixture's manager holds two terrains. The third record names a missing map, but since it
    // lies beyond the capacity the load still succeeds.
    ASSERT_EQ(engine->terrains->capacity(), 2);
    EXPECT_TRUE(loadTerrainFile("SCALE# 1 SPACING# 1 " + record("map.png") + record("map.png") + record("absent.png")));
    EXPECT_EQ(engine->terrains->count(), 2);
    // The flat map's value of 10 at scale 1 reads 10 in the second terrain.
    EXPECT_EQ(engine->terrains->terrain(1).sampleHeight(3, 3), 10.0f);
}

// A terrain that cannot be built fails the level's terrain load with the level's message, and the
// messages of what was missing before it; no terrain is counted.
TEST_F(TerrainLoadTest, FailedTerrainsFailTheLevelsTerrainLoad) {
    // These maps fall one column and 60 rows short of 960 x 960.
    writeHeightMap("narrow.png", 959, 960, patternAt);
    writeHeightMap("short.png", 960, 900, patternAt);
    writeFlatHeightMap("map.png", 10);
    // A Softimage picture under a PNG's name: a format the engine does not read.
    std::string softimage("S\x80\xF6\x34", 4);
    softimage.resize(88, '\0');
    softimage += std::string("PICT\x03\xC0\x03\xC0", 8);
    softimage.resize(200, '\0');
    writeFile("textures/softimage.png", softimage);
    struct Case {
        const char* what;
        std::string terrainFile;
        std::string message, name;  // the extra pair logged, if any
        bool withEffect = true;
    };
    // Even the good record is not counted when a later one fails. Without a terrain effect the
    // load also fails.
    const Case cases[] = {
        {"missing height map", record("absent.png"), "", ""},
        {"narrow height map", record("narrow.png"), "Height Map Smaller Than 960 x 960:", "narrow.png"},
        {"short height map", record("short.png"), "Height Map Smaller Than 960 x 960:", "short.png"},
        {"height map of an undocumented format", record("softimage.png"), "", ""},
        {"missing texture", "TERRAIN# map.png fourth.png first.png nothere.png third.png a b",
         "Could Not Load Texture:", "nothere.png"},
        {"a good record, then a bad one", record("map.png") + record("absent.png"), "", ""},
        {"no terrain effect", record("map.png"), "", "", false},
    };
    for (const Case& c : cases) {
        engine->messageLog.clear();
        // An effect index of -1 stands for no terrain effect.
        engine->effects.terrain = c.withEffect ? 0 : -1;
        writeFile("data/terrain.orv", "SCALE# 1 SPACING# 2 " + c.terrainFile);
        writeFile("data/level.orv", "TERRAIN# terrain.orv");
        loadLevel(*engine, "level.orv");
        EXPECT_TRUE(logged("Could Not Load Terrain")) << c.what;
        if (!c.message.empty()) {
            EXPECT_TRUE(loggedPair(c.message, c.name)) << c.what;
        }
        EXPECT_EQ(engine->terrains->count(), 0) << c.what;
        // With no terrain counted, heightAt reads 0 everywhere.
        EXPECT_EQ(engine->terrains->heightAt(10.0f, 10.0f), 0.0f) << c.what;
    }
    // A terrain file that cannot be found fails the load in the same way.
    writeFile("data/level.orv", "TERRAIN# nosuchfile.orv");
    loadLevel(*engine, "level.orv");
    EXPECT_TRUE(logged("Could Not Load Terrain"));
    writeFile("data/level.orv", "FOG# 1 2 3 4 5");
    engine->messageLog.clear();
    loadLevel(*engine, "level.orv");
    EXPECT_TRUE(logged("Could Not Load Terrain")) << "a level without a terrain section";

    // A good record with the effect restored loads, which shows the failures above leave nothing
    // behind.
    engine->effects.terrain = 0;
    writeFile("data/terrain.orv", "SCALE# 1 SPACING# 2 " + record("map.png"));
    writeFile("data/level.orv", "TERRAIN# terrain.orv");
    engine->messageLog.clear();
    loadLevel(*engine, "level.orv");
    EXPECT_FALSE(logged("Could Not Load Terrain"));
    EXPECT_EQ(engine->terrains->count(), 1);
}

TEST_F(TerrainLoadTest, SegmentsHoldTheirSamplesAndBlocksTheirSegments) {
    writePatternMap("map.png");
    ASSERT_TRUE(loadTerrainFile("SCALE# 0.5 SPACING# 3 " + record("map.png")));
    // A segment spans 14 squares, so at spacing 3 it is 42 units wide.
    const float segmentSide = 14 * kSpacing;
    for (const auto& [i, j] : {std::pair{0, 0}, {10, 20}, {63, 63}, {63, 0}}) {
        // Segments lie 64 to a row. Segment (i, j) is translated by (j * 42, 0, i * 42).
        const TerrainSegment& segment = first().segment(i * 64 + j);
        EXPECT_EQ(segment.world, math::matrixTranslation(j * segmentSide, 0.0f, i * segmentSide)) << i << "," << j;
        for (const auto& [l, m] : {std::pair{0, 0}, {0, 14}, {14, 0}, {7, 3}, {14, 14}}) {
            const int row = 14 * i + l, column = 14 * j + m;
            // A record holds the height, column / 1024, row / 1024 and 1. For example, segment
            // (10, 20), sample (7, 3) is row 147, column 283.
            const math::Vec4 expected{h(row, column), column / 1024.0f, row / 1024.0f, 1.0f};
            // Records are stored 15 to a row. Sample 14 on an edge repeats sample 0 of the next
            // segment.
            EXPECT_EQ(segment.records[static_cast<std::size_t>(l * 15 + m)], expected)
                << "segment " << i << "," << j << " sample " << l << "," << m;
        }
    }
    // A block spans two segments: 28 squares times 3 = 84 units.
    const float blockSide = 28 * kSpacing;
    const float top = 250 * kScale * 2.0f;
    for (const auto& [i, j] : {std::pair{0, 0}, {5, 7}, {31, 31}}) {
        const TerrainBlock& block = first().block(i * 32 + j);
        EXPECT_EQ(block.boxMin, (math::Vec3{j * blockSide, 0.0f, i * blockSide})) << i << "," << j;
        EXPECT_EQ(block.boxMax, (math::Vec3{(j + 1) * blockSide, top, (i + 1) * blockSide})) << i << "," << j;
        // Block (i, j) owns the 2 x 2 segments starting at row 2i, column 2j. For example, block
        // (5, 7) gives s = 654, then 655, 718 and 719.
        const int s = 128 * i + 2 * j;
        EXPECT_EQ(block.segments, (std::array<int, 4>{s, s + 1, s + 64, s + 65})) << i << "," << j;
    }
}

TEST_F(TerrainLoadTest, BlockAtFindsTheBlockUnderAPoint) {
    writeFlatHeightMap("map.png", 1);
    ASSERT_TRUE(loadTerrainFile("SCALE# 1 SPACING# 3 " + record("map.png")));
    const float side = 28 * kSpacing;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, z;
        int expected;
    };
    // A point on a block's edge belongs to the next block. Blocks lie 32 to a row, so z = side
    // gives block 32. Points before 0, at 32 * side or beyond, and NaN all give -1.
    const Case cases[] = {
        {0.0f, 0.0f, 0},          {side - 0.01f, 0.5f, 0}, {side, 0.5f, 1},        {0.5f, side, 32},
        {31.5f * side, 31.5f * side, 1023},                 {-0.01f, 5.0f, -1},      {5.0f, -0.01f, -1},
        {32 * side, 5.0f, -1},    {5.0f, 32 * side, -1},   {nan, 5.0f, -1},         {1e30f, 1e30f, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(first().blockAt(c.x, c.z), c.expected) << c.x << "," << c.z;
}

// The blocks come in index order and end with -1; what lies ahead is in, what lies behind is out.
TEST_F(TerrainLoadTest, CullingKeepsTheBlocksInView) {
    writeFlatHeightMap("map.png", 1);
    ASSERT_TRUE(loadTerrainFile("SCALE# 1 SPACING# 3 " + record("map.png")));
    // The eye sits at 1344 = 16 blocks of 84, the middle of the terrain, looking along +z and
    // tilted down by 0.3.
    const math::Vec3 eye{1344.0f, 20.0f, 1344.0f};
    lookFrom(eye, 0.0f, 0.3f);
    Terrain& terrain = engine->terrains->terrain(0);
    // cullBlocks fills the list that visibleBlocks returns, which ends with -1.
    terrain.cullBlocks(engine->frame.frustumPlanes);
    std::vector<int> visible;
    for (const int* b = terrain.visibleBlocks(); *b != -1; ++b) visible.push_back(*b);
    ASSERT_FALSE(visible.empty());
    EXPECT_TRUE(std::is_sorted(visible.begin(), visible.end()));
    // From mid-terrain some of the 1024 blocks must be left out.
    EXPECT_LT(visible.size(), 1024u);
    const auto contains = [&](int block) { return std::find(visible.begin(), visible.end(), block) != visible.end(); };
    // A point 150 ahead must be kept. Points 150 behind, or 1000 to the side, must be culled.
    EXPECT_TRUE(contains(terrain.blockAt(eye.x, eye.z + 150.0f)));
    EXPECT_FALSE(contains(terrain.blockAt(eye.x, eye.z - 150.0f)));
    EXPECT_FALSE(contains(terrain.blockAt(eye.x + 1000.0f, eye.z + 20.0f)));
}

}  // namespace
