#include "WorldFixture.h"
#include "core/VisibilityLists.h"
#include "gfx/D3DConstants.h"
#include "world/WorldFrame.h"

namespace {

constexpr std::uint32_t kClear = 0xFF0000FF;  // blue: the sky is not drawn here
constexpr int kSize = RenderGlFixture::kScreenSize;

int red(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
int green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
int blue(std::uint32_t argb) { return static_cast<int>(argb & 0xFF); }
bool isGround(std::uint32_t argb) { return green(argb) > red(argb) + 20 && green(argb) > blue(argb) + 20; }

// A terrain of green ground 1 unit per square, seen from 10 units up on its middle column, looking
// along +z: flat ground fills the view below the horizon; a 25-unit wall across the view ahead
// reaches above it.
class TerrainRenderTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        writeGroundTextures();
    }
    std::vector<std::uint32_t> renderTerrain(const std::function<std::uint8_t(int, int)>& byteAt) {
        writeHeightMap("map.png", 960, 960, byteAt);
        writeFile("data/terrain.orv", "SCALE# 1 SPACING# 1 TERRAIN# map.png fourth.png first.png second.png "
                                      "third.png none none");
        EXPECT_TRUE(engine->levelLoaders.terrain("terrain.orv"));
        lookFrom({448.0f, 10.0f, 100.0f}, 0.0f, 0.0f);
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kClear, 1.0f, 0);
        Terrain& terrain = engine->terrains->terrain(0);
        const TerrainPasses passes = terrain.beginTerrain(*engine);
        terrain.drawTerrain(*engine, passes);
        terrain.endTerrain();
        return readBack();
    }
    static std::uint32_t at(const std::vector<std::uint32_t>& frame, int x, int y) {
        return frame[static_cast<std::size_t>(y * kSize + x)];
    }
};

TEST_F(TerrainRenderTest, FlatGroundFillsTheViewBelowTheHorizonOnly) {
    const auto frame = renderTerrain([](int, int) { return std::uint8_t{0}; });
    for (const int x : {4, 32, 60}) {
        EXPECT_TRUE(isGround(at(frame, x, 60))) << std::hex << at(frame, x, 60);
        EXPECT_TRUE(isGround(at(frame, x, 40))) << std::hex << at(frame, x, 40);
        EXPECT_EQ(at(frame, x, 20), kClear) << std::hex << at(frame, x, 20);
        EXPECT_EQ(at(frame, x, 2), kClear);
    }
}

// The wall's heights reach the vertex shader only through each segment's uploaded records.
TEST_F(TerrainRenderTest, RaisedSamplesRiseAboveTheHorizon) {
    const auto frame = renderTerrain([](int row, int) { return std::uint8_t(row >= 150 && row < 300 ? 25 : 0); });
    EXPECT_TRUE(isGround(at(frame, 32, 20))) << std::hex << at(frame, 32, 20);
    EXPECT_TRUE(isGround(at(frame, 32, 60)));
    EXPECT_EQ(at(frame, 32, 1), kClear) << "the wall's top, 15 units above the eye and 50 ahead, stays below the view's top";
}

struct FrameCase {
    const char* name;
    bool indoors;
    bool shadowPass;
    bool listed;
    bool drawn;
};

class TerrainInFrame : public TerrainRenderTest, public testing::WithParamInterface<FrameCase> {};

// The frame's visibility step lists the terrain unless the level is indoors; the world render draws
// the listed terrains, but never into the shadow maps.
TEST_P(TerrainInFrame, ListedAndDrawnOnlyOutdoorsOutsideTheShadowPass) {
    const FrameCase& c = GetParam();
    renderTerrain([](int, int) { return std::uint8_t{0}; });
    engine->visibility = std::make_unique<VisibilityLists>(engine->config);
    engine->indoors = c.indoors;
    collectVisibleTerrains(*engine);
    const EndMarkedList<IndexEntry>& list = engine->visibility->visibleTerrains;
    EXPECT_EQ(list.size(), c.listed ? 1 : 0);
    EXPECT_EQ(list[list.size()].index, -1);

    engine->frame.shadowPass = c.shadowPass;
    device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kClear, 1.0f, 0);
    drawTerrains(*engine);
    const auto frame = readBack();
    EXPECT_EQ(isGround(at(frame, 32, 60)), c.drawn) << std::hex << at(frame, 32, 60);
}

INSTANTIATE_TEST_SUITE_P(Frames, TerrainInFrame,
                         testing::Values(FrameCase{"outdoors", false, false, true, true},
                                         FrameCase{"indoors", true, false, false, false},
                                         FrameCase{"shadow_pass", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
