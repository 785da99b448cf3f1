#include <cmath>

#include "StaticWorldFixture.h"
#include "math/Rotation.h"
#include "world/TerrainManager.h"

namespace {

// One segment as a world file writes it: model, yaw, x, y, z, box collision, hit effect, hit sound,
// three (distance, fraction) pairs, enabled.
struct SegmentLine {
    std::string model = "quad.x";
    std::string yaw = "0";
    std::string x = "0", y = "0", z = "0";
    std::string box = "FALSE";
    std::string effect = "none", sound = "none";
    std::string detail = "400 0.25 200 0.5 100 1.0";
    std::string enabled = "TRUE";

    std::string text() const {
        return model + " " + yaw + " " + x + " " + y + " " + z + " " + box + " " + effect + " " + sound + " " + detail +
               " " + enabled + "\n";
    }
};

struct GroupLines {
    std::string offset = "0 0 0";
    std::vector<SegmentLine> segments;
};

std::string worldFile(const std::vector<GroupLines>& groups, const std::string& detail = "detail.png") {
    std::string text = detail + "\n" + std::to_string(groups.size()) + "\n";
    for (const GroupLines& group : groups) {
        text += std::to_string(group.segments.size()) + " " + group.offset + "\n";
        for (const SegmentLine& segment : group.segments) text += segment.text();
    }
    return text;
}

class WorldManagerTest : public StaticWorldFixture {
protected:
    void SetUp() override {
        StaticWorldFixture::SetUp();
        writeModel("quad.x", quadModel());
    }
    bool loadWorld(const std::string& text) {
        writeFile("data/world.orv", text);
        return engine->levelLoaders.world("world.orv");
    }
    const WorldSegment& segment(int group, int index) const { return world().group(group).segments[index]; }
};

// Positions are scaled by WORLDSCALE and moved by the group's offset.
TEST_F(WorldManagerTest, PositionIsScaledThenOffset) {
    SegmentLine line;
    line.x = "1", line.y = "2", line.z = "3";
    ASSERT_TRUE(loadWorld(worldFile({{"100 0 100", {line}}})));
    ASSERT_EQ(world().scale(), 32.0f);
    ASSERT_EQ(world().groupCount(), 1);
    EXPECT_EQ(segment(0, 0).position(), (math::Vec3{132, 64, 196}));
    EXPECT_EQ(world().group(0).offset, (math::Vec3{100, 0, 100}));
    EXPECT_EQ(world().detailTexture(), engine->hashManager->textures.lookup("detail.png"));
}

// The placement is RotationY(yaw degrees) with the position in the translation row, and the
// segment's bounds are its model's carried by it.
TEST_F(WorldManagerTest, YawPlacesTheModel) {
    SegmentLine line;
    line.yaw = "90";
    line.x = "2";
    ASSERT_TRUE(loadWorld(worldFile({{"0 0 0", {line}}})));
    const WorldSegment& s = segment(0, 0);
    math::Matrix expected = math::matrixRotationY(90.0f * 0.017453293f);
    expected.m[3][0] = 64.0f;
    EXPECT_EQ(s.world, expected);
    // Model x runs 10..13 at z 0; turned a quarter it runs along -z: z from -10 to -13.
    EXPECT_NEAR(s.bounds.worldCentre.z, -11.5f, 1e-4f);
    EXPECT_NEAR(s.bounds.worldCentre.x, 64.0f, 1e-4f);
    EXPECT_NEAR(s.extentMin.z, -13.0f, 1e-4f);
    EXPECT_NEAR(s.extentMax.z, -10.0f, 1e-4f);
}

// "S" stands a segment on the first terrain at its own final x and z, whatever the group's y.
TEST_F(WorldManagerTest, GroundHeightIgnoresTheGroupsHeight) {
    std::vector<std::uint8_t> bytes(960 * 960);
    for (int r = 0; r < 960; ++r) {
        for (int c = 0; c < 960; ++c) bytes[r * 960 + c] = static_cast<std::uint8_t>((r * 7 + c * 13) % 251);
    }
    ASSERT_TRUE(stbi_write_png((root / "textures" / "map.png").c_str(), 960, 960, 1, bytes.data(), 960));
    writeColour("ground.png", 0x20C020);
    writeFile("data/terrain.orv", "SCALE# 0.5 SPACING# 2 TERRAIN# map.png ground.png ground.png ground.png ground.png none none END#\n");
    ASSERT_TRUE(engine->levelLoaders.terrain("terrain.orv"));

    SegmentLine line;
    line.x = "1", line.y = "S", line.z = "3";
    ASSERT_TRUE(loadWorld(worldFile({{"100 500 100", {line}}})));
    const math::Vec3 p = segment(0, 0).position();
    EXPECT_EQ(p.x, 132.0f);
    EXPECT_EQ(p.z, 196.0f);
    EXPECT_EQ(p.y, engine->terrains->heightAt(132.0f, 196.0f));
    EXPECT_NE(p.y, 0.0f);
}

// Maxima start from 0: a group entirely at negative x still reaches x = 128 once padded, while its
// corners fit the segments exactly.
TEST_F(WorldManagerTest, GroupBoxOfSegmentsAtNegativeX) {
    engine->config.worldScale = 1;
    engine->createLevelObjects();
    SegmentLine near, far;
    near.x = "-100";
    far.x = "-300", far.z = "40";
    ASSERT_TRUE(loadWorld(worldFile({{"0 0 0", {near, far}}})));
    const BoundsRecord& box = world().group(0).bounds;
    EXPECT_EQ(box.worldMax.x, 128.0f);
    EXPECT_EQ(box.worldMin.x, -290.0f - 128.0f);
    EXPECT_EQ(box.worldMin.y, 5.0f - 128.0f) << "the smallest minimum, from the maxima down";
    EXPECT_EQ(box.worldMax.y, 7.0f + 128.0f);
    EXPECT_EQ(box.worldCorners[0], (math::Vec3{-290, 5, 0}));
    EXPECT_EQ(box.worldCorners[7], (math::Vec3{0, 7, 40}));
}

// Names absent from their tables become -1; the detail pairs keep the file's order; the switches
// are true only for "TRUE".
TEST_F(WorldManagerTest, SegmentSettings) {
    engine->hashManager->particleEffects.insert("sparks", 3);
    engine->hashManager->sounds.insert("clang", 2);
    SegmentLine hit, quiet;
    hit.box = "TRUE", hit.effect = "sparks", hit.sound = "clang";
    quiet.box = "true", quiet.enabled = "FALSE";
    ASSERT_TRUE(loadWorld(worldFile({{"0 0 0", {hit}}, {"0 0 0", {quiet}}})));
    EXPECT_TRUE(segment(0, 0).boxCollision);
    EXPECT_EQ(segment(0, 0).hitEffect, 3);
    EXPECT_EQ(segment(0, 0).hitSound, 2);
    EXPECT_TRUE(segment(0, 0).enabled);
    EXPECT_FALSE(segment(1, 0).boxCollision);
    EXPECT_EQ(segment(1, 0).hitEffect, -1);
    EXPECT_EQ(segment(1, 0).hitSound, -1);
    EXPECT_FALSE(segment(1, 0).enabled);
    EXPECT_EQ(world().group(1).index, 1);
    EXPECT_EQ(segment(0, 0).model, segment(1, 0).model) << "one model slot for both";
    EXPECT_EQ(segment(0, 0).detail[0].threshold, 400.0f);
    EXPECT_EQ(segment(0, 0).detail[2].fraction, 1.0f);
}

// The first pair is the default; each later pair whose distance reaches the player wins over it.
TEST(WorldSegmentTest, DetailFractionByDistance) {
    WorldSegment segment;
    segment.detail = {{{400, 0.25f}, {200, 0.5f}, {100, 1.0f}}};
    const struct {
        float distance;
        float fraction;
    } cases[] = {{0, 1.0f}, {100, 1.0f}, {100.5f, 0.5f}, {200, 0.5f}, {300, 0.25f}, {5000, 0.25f}};
    for (const auto& c : cases) EXPECT_EQ(segment.detailFraction(c.distance * c.distance), c.fraction) << c.distance;
}

TEST_F(WorldManagerTest, FilesThatDoNotLoad) {
    SegmentLine missingModel;
    missingModel.model = "nothing.x";
    const struct {
        const char* name;
        const char* file;  // nullptr: no world file at all
        std::string text;
    } cases[] = {
        {"missing file", nullptr, ""},
        {"empty file, so an empty detail texture name", "world.orv", ""},
        {"missing detail texture", "world.orv", worldFile({{"0 0 0", {SegmentLine{}}}}, "nodetail.png")},
        {"missing model", "world.orv", worldFile({{"0 0 0", {SegmentLine{}, missingModel}}})},
        {"negative group count", "world.orv", "detail.png -1\n"},
        {"negative segment count", "world.orv", "detail.png 1 -2 0 0 0\n"},
        {"fewer groups than claimed", "world.orv", "detail.png 1000000000\n1 0 0 0\n" + SegmentLine{}.text()},
    };
    for (const auto& c : cases) {
        engine->resetLevel();
        engine->createLevelObjects();
        std::filesystem::remove(root / "data" / "world.orv");
        if (c.file) writeFile("data/world.orv", c.text);
        EXPECT_FALSE(engine->levelLoaders.world("world.orv")) << c.name;
        EXPECT_EQ(world().groupCount(), 0) << c.name;
    }
    EXPECT_TRUE(loggedPair("Could Not Load Texture:", "nodetail.png"));
    EXPECT_TRUE(loggedPair("Could Not Load Model:", "nothing.x"));
}

}  // namespace
