#include "FoliageFixture.h"
#include "engine/LevelLoader.h"

namespace {

class WaterTest : public FoliageFixture {
protected:
    void SetUp() override {
        FoliageFixture::SetUp();
        writeModel("tile.x", waterTileModel());
        writeColour("water.png", 0x2040FF);
        writeColour("caustic.png", 0xFFFFFF);
        engine->hashManager->particleEffects.insert("splash", 3);
        engine->hashManager->sounds.insert("lap", 5);
    }

    static WaterSection section(const char* model, const char* water, const char* caustic, float scale) {
        WaterSection s;
        s.names[0] = model;
        s.names[1] = water;
        s.names[2] = caustic;
        s.scale = scale;
        s.particleEffect = 3;
        s.sound = 5;
        return s;
    }
};

// The model and both textures must load; a failed load leaves nothing to draw.
TEST_F(WaterTest, LoadNeedsTheModelAndBothTextures) {
    const struct {
        WaterSection section;
        bool loads;
    } cases[] = {
        {section("tile.x", "water.png", "caustic.png", 1.0f), true},
        {section("none.x", "water.png", "caustic.png", 1.0f), false},
        {section("tile.x", "none.png", "caustic.png", 1.0f), false},
        {section("tile.x", "water.png", "none.png", 1.0f), false},
    };
    for (const auto& c : cases) {
        WaterManager water;
        EXPECT_EQ(water.loadWater(*engine, c.section), c.loads) << c.section.names[0].view() << " "
                                                                << c.section.names[1].view() << " "
                                                                << c.section.names[2].view();
        EXPECT_EQ(water.loaded(), c.loads);
        EXPECT_EQ(water.grid() != nullptr, c.loads);
    }
}

TEST_F(WaterTest, LoadKeepsTheSectionsValuesAndCentresTheGridOnTheEye) {
    lookFrom({100.0f, 5.0f, -40.0f}, 0.0f, 0.0f);
    WaterManager water;
    ASSERT_TRUE(water.loadWater(*engine, section("tile.x", "water.png", "caustic.png", 1.5f)));
    EXPECT_EQ(water.waterHeight(), -0.25f);
    EXPECT_EQ(water.particleEffect(), 3);
    EXPECT_EQ(water.sound(), 5);
    EXPECT_EQ(water.grid()->scale(), 1.5f);
    EXPECT_EQ(water.grid()->centre().x, 100.0f);
    EXPECT_EQ(water.grid()->centre().y, -40.0f);
}

// The level file hands its water section to the water manager; a water that cannot load fails the
// level.
TEST_F(WaterTest, LevelFileWaterSection) {
    const struct {
        const char* section;
        bool loads;
    } cases[] = {
        {"WATER# tile.x water.png caustic.png 2 splash lap", true},
        {"WATER# tile.x missing.png caustic.png 2 splash lap", false},
    };
    for (const auto& c : cases) {
        writeFile("data/level.orv", c.section);
        loadLevel(*engine, "level.orv");
        ASSERT_TRUE(engine->water);
        ASSERT_EQ(engine->water->loaded(), c.loads) << c.section;
        EXPECT_EQ(logged("Could Not Load Water"), !c.loads) << c.section;
        EXPECT_TRUE(logged("Found Water Data"));
        if (c.loads) {
            EXPECT_EQ(engine->water->particleEffect(), 3);
            EXPECT_EQ(engine->water->grid()->scale(), 2.0f);
        }
        engine->messageLog.clear();
    }
}

// Seen from above, the water covers the ground below the eye in the water's blue, wherever the
// eye has wandered to; after a height change it sits where the height says.
TEST_F(WaterTest, DrawsTilesUnderTheEye) {
    WaterManager water;
    lookFrom({0.0f, 10.0f, 0.0f}, 0.0f, 0.9f);
    ASSERT_TRUE(water.loadWater(*engine, section("tile.x", "water.png", "caustic.png", 1.0f)));
    for (const float x : {0.0f, 300.0f, -1000.0f}) {
        lookFrom({x, 10.0f, 0.0f}, 0.0f, 0.9f);
        beginFrame();
        water.drawWater(*engine);
        const std::uint32_t centre = endFrame()[kScreenSize / 2 * kScreenSize + kScreenSize / 2];
        EXPECT_GT(blue(centre), 80) << "eye at x " << x;
        EXPECT_GT(blue(centre), red(centre)) << "eye at x " << x;
    }
    water.setWaterHeight(20.0f);  // above the eye, which looks down
    beginFrame();
    water.drawWater(*engine);
    EXPECT_EQ(endFrame()[kScreenSize / 2 * kScreenSize + kScreenSize / 2], kClearColour);
}

// The surface stays at its height while its waves run: ground drawn after it a little below the
// water stays hidden and ground a little above it stays in sight at every moment of the waves, so
// a shore does not flicker from frame to frame.
TEST_F(WaterTest, TheShoreLineHoldsStillWhileTheWavesRun) {
    WaterManager water;
    lookFrom({0.0f, 10.0f, 0.0f}, 0.0f, 0.9f);
    ASSERT_TRUE(water.loadWater(*engine, section("tile.x", "water.png", "caustic.png", 1.0f)));
    const float surface = water.waterHeight();
    const auto drawGround = [&](float y) {
        const struct {
            float x, y, z;
            std::uint32_t colour;
        } ground[4] = {{-200, y, 200, 0xFF808080}, {200, y, 200, 0xFF808080}, {-200, y, -200, 0xFF808080},
                       {200, y, -200, 0xFF808080}};
        device->setTransform(gfx::D3DTS_WORLD, math::matrixIdentity());
        device->setTransform(gfx::D3DTS_VIEW, engine->camera->view());
        device->setTransform(gfx::D3DTS_PROJECTION, engine->camera->projection());
        device->setRenderState(gfx::D3DRS_LIGHTING, 0);
        device->setRenderState(gfx::D3DRS_CULLMODE, gfx::D3DCULL_NONE);
        device->setTexture(0, nullptr);
        device->setFvf(gfx::D3DFVF_XYZ | gfx::D3DFVF_DIFFUSE);
        device->drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, ground, sizeof ground[0]);
    };
    engine->smoothedFrameTime = 0.7;  // nine frames run the waves through more than a whole cycle
    for (int frame = 0; frame < 9; ++frame) {
        for (const float offset : {-0.3f, 0.3f}) {
            beginFrame();
            water.drawWater(*engine);
            drawGround(surface + offset);
            const std::uint32_t centre = endFrame()[kScreenSize / 2 * kScreenSize + kScreenSize / 2];
            EXPECT_EQ(centre == 0xFF808080u, offset > 0.0f) << "frame " << frame << ", ground " << offset;
        }
    }
}

// Water that lies wholly under the ground is not drawn while the eye stands above the ground: the
// terrain, drawn after it, would cover every pixel of it. Over ground lower than the water, off the
// terrain, and seen from inside a hill, it is. The ground rises half a unit per unit east, up to 255.
TEST_F(WaterTest, TilesWhollyUnderTheGroundAreNotDrawn) {
    loadTerrain(2.0f, 4);
    seeAsFarAs(2000.0f);
    const struct {
        const char* where;
        math::Vec3 eye;
        bool drawn;
    } cases[] = {
        {"over ground above the water", {1000, 300, 1000}, false},
        {"over ground below the water", {100, 150, 1000}, true},
        {"off the terrain", {-400, 150, 1000}, true},
        {"inside a hill", {1000, 200, 1000}, true},
    };
    for (const auto& c : cases) {
        lookFrom({}, 0.0f, 0.9f);
        WaterManager water;
        ASSERT_TRUE(water.loadWater(*engine, section("tile.x", "water.png", "caustic.png", 1.0f)));
        water.setWaterHeight(100.0f);
        lookFrom(c.eye, 0.0f, 0.9f);  // the grid follows the eye as it draws
        beginFrame();
        water.drawWater(*engine);
        const std::uint32_t centre = endFrame()[kScreenSize / 2 * kScreenSize + kScreenSize / 2];
        EXPECT_EQ(centre != kClearColour, c.drawn) << c.where;
    }
}

}  // namespace
