/*
 * Tests the blade-grass and floor-grass managers. SetUp writes a green texture and creates both
 * managers with room for 4 patches. Each test loads a terrain and adds patches; an add call
 * returns the new patch's index, counting up in the order patches are added, or -1 for a refused
 * case. The stored blade or grid data is then checked against the terrain's heightAt, or a frame
 * is drawn and its pixels are sampled. The draw test sets foliageLoaded before calling
 * drawFoliage.
 */
#include "FoliageFixture.h"
#include "world/FoliageFrame.h"

namespace {

constexpr float kSpacing = 2.0f;

class GrassTest : public FoliageFixture {
protected:
    void SetUp() override {
        FoliageFixture::SetUp();
        // Green far outweighs red in this colour, which the draw test's checks on the centre pixel
        // rely on.
        writeColour("grass.png", 0x30E030);
        std::string error;
        // The capacity of 4 is what makes the fifth add in PatchesThatCannotBeMadeAreRefused
        // return -1.
        engine->grass = GrassManager::create(4, error);
        ASSERT_TRUE(engine->grass) << error;
        engine->floorGrass = FloorGrassManager::create(4, error);
        ASSERT_TRUE(engine->floorGrass) << error;
    }
    GrassManager& grass() { return *engine->grass; }
    FloorGrassManager& floorGrass() { return *engine->floorGrass; }
};

// Blades scatter within the radius and stand on the ground under them, so on a slope their heights
// differ; their sizes lie in [0.5, 1.5].
TEST_F(GrassTest, BladesFollowTheTerrain) {
    loadTerrain(kSpacing, 4);
    // The centre's y of 100 plays no part in the checks, since each blade's y is compared with the
    // ground height itself.
    const math::Vec3 at{200.0f, 100.0f, 300.0f};
    // The arguments are terrain 0, 240 blades and a radius of 10. 240 is the largest count
    // accepted, because 241 is refused in the next test.
    const int index = grass().addGrassPatch(*engine, 0, "grass.png", 240, at, 10);
    ASSERT_EQ(index, 0);
    const GrassPatch& patch = grass().patch(index);
    float lowest = 1e9f, highest = -1e9f;
    for (int b = 0; b < patch.bladeCount; ++b) {
        // Each blade packs its x and z offsets from the centre, its ground height in y and its
        // size in w.
        const math::Vec4 blade = patch.blades[static_cast<std::size_t>(b)];
        EXPECT_GE(blade.x, -10.0f);
        EXPECT_LT(blade.x, 10.0f);
        EXPECT_GE(blade.z, -10.0f);
        EXPECT_LT(blade.z, 10.0f);
        EXPECT_EQ(blade.x, std::floor(blade.x)) << "whole units";
        EXPECT_FLOAT_EQ(blade.y, engine->terrains->heightAt(at.x + blade.x, at.z + blade.z));
        EXPECT_GE(blade.w, 0.5f);
        EXPECT_LE(blade.w, 1.5f);
        lowest = std::min(lowest, blade.y);
        highest = std::max(highest, blade.y);
    }
    // The terrain loaded with 4 is sloped (the flat one uses 0), so blades spread over a 20-unit
    // square must differ in height by more than 1.
    EXPECT_GT(highest - lowest, 1.0f);
}

TEST_F(GrassTest, PatchesThatCannotBeMadeAreRefused) {
    // Only one terrain is loaded, so terrain index 1 is refused.
    loadTerrain(kSpacing, 0);
    const struct {
        int terrain;
        const char* texture;
        int blades;
        int radius;
        int expected;
    } cases[] = {
        {0, "grass.png", 241, 5, -1},
        {0, "grass.png", -1, 5, -1},
        {0, "missing.png", 10, 5, -1},
        {1, "grass.png", 10, 5, -1},  // only one terrain
        {-1, "grass.png", 10, 5, -1},
        {0, "grass.png", 240, 5, 0},
        {0, "grass.png", 10, 0, 1},  // no radius: every blade at the centre
    };
    // The cases run in order on one manager, so the two accepted ones become patches 0 and 1.
    for (const auto& c : cases) {
        EXPECT_EQ(grass().addGrassPatch(*engine, c.terrain, c.texture, c.blades, {10, 100, 10}, c.radius), c.expected)
            << c.terrain << " " << c.texture << " " << c.blades;
    }
    // Patch 1 has a radius of 0, so any of its blades, here blade 3, has a zero offset.
    EXPECT_EQ(grass().patch(1).blades[3].x, 0.0f);
    // With 2 patches already added, these two fill the capacity of 4, so the third call is
    // refused.
    EXPECT_EQ(grass().addGrassPatch(*engine, 0, "grass.png", 1, {}, 1), 2);
    EXPECT_EQ(grass().addGrassPatch(*engine, 0, "grass.png", 1, {}, 1), 3);
    EXPECT_EQ(grass().addGrassPatch(*engine, 0, "grass.png", 1, {}, 1), -1) << "full";
}

// A floor patch lays its 9 x 9 grid over the ground around its centre, a little above it.
TEST_F(GrassTest, FloorPatchLiesOnTheGround) {
    loadTerrain(kSpacing, 4);
    // The arguments are a spacing of 3 and a centre at x = 100, z = 50.
    ASSERT_EQ(floorGrass().addFloorPatch(*engine, "grass.png", 3, 100.0f, 50.0f), 0);
    const FloorGrassPatch& patch = floorGrass().patch(0);
    // Row 3 of the world matrix is its translation, which is the grid's corner.
    const math::Vec3 corner{patch.world.m[3][0], patch.world.m[3][1], patch.world.m[3][2]};
    // A 9 x 9 grid at spacing 3 spans 8 * 3 = 24, so the corner sits 12 before the centre on x and
    // z.
    EXPECT_EQ(corner.x, 100.0f - 12.0f);
    EXPECT_EQ(corner.z, 50.0f - 12.0f);
    EXPECT_EQ(patch.block[81], 3.0f) << "the spacing rides in the last value";
    // Steps of 4 visit rows and columns 0, 4 and 8: the corners and the middles of the edges.
    for (int row = 0; row < 9; row += 4) {
        for (int column = 0; column < 9; column += 4) {
            const float ground = engine->terrains->heightAt(corner.x + 3.0f * column, corner.z + 3.0f * row);
            // Block heights are relative to the corner's y, and each must match the ground plus
            // kLift.
            EXPECT_NEAR(corner.y + patch.block[static_cast<std::size_t>(row * 9 + column)], ground + FloorGrassManager::kLift,
                        1e-4f);
        }
    }
    // A spacing of 0 is refused, and so is a texture that cannot be loaded.
    EXPECT_EQ(floorGrass().addFloorPatch(*engine, "grass.png", 0, 0, 0), -1);
    EXPECT_EQ(floorGrass().addFloorPatch(*engine, "missing.png", 2, 0, 0), -1);
}

// Looking down on a flat terrain: grass and floor grass show in their texture's green where they
// lie in view, and nothing of them is drawn when they lie behind the eye.
TEST_F(GrassTest, DrawsPatchesInView) {
    loadTerrain(kSpacing, 0);
    // The same checks run once for blades and once for a floor patch.
    for (const bool blades : {true, false}) {
        std::string error;
        // Making fresh managers of capacity 1 on each pass leaves only this pass's patch to draw.
        engine->grass = GrassManager::create(1, error);
        engine->floorGrass = FloorGrassManager::create(1, error);
        if (blades) {
            ASSERT_EQ(grass().addGrassPatch(*engine, 0, "grass.png", 240, {100, 100, 120}, 6), 0);
        } else {
            ASSERT_EQ(floorGrass().addFloorPatch(*engine, "grass.png", 4, 100.0f, 120.0f), 0);
        }
        engine->foliageLoaded = true;
        // Yaw 0 looks along +z and the positive pitch looks down. The patch lies 20 ahead and 12
        // below the eye, about atan(12 / 20) = 0.54 down, so it falls near the centre of the
        // screen.
        lookFrom({100.0f, 12.0f, 100.0f}, 0.0f, 0.5f);
        beginFrame();
        drawFoliage(*engine);
        const std::uint32_t centre = endFrame()[kScreenSize / 2 * kScreenSize + kScreenSize / 2];
        EXPECT_GT(green(centre), 60) << (blades ? "blades" : "floor");
        EXPECT_GT(green(centre), 2 * red(centre)) << (blades ? "blades" : "floor");

        // A yaw of pi faces -z, which puts the patch behind the eye.
        lookFrom({100.0f, 12.0f, 100.0f}, 3.14159265f, 0.5f);
        beginFrame();
        drawFoliage(*engine);
        EXPECT_EQ(countIn(endFrame(), 0, kScreenSize, [](std::uint32_t p) { return p != kClearColour; }), 0);
    }
}

}  // namespace
