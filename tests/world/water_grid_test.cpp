/*
 * Checks the water tile grid through its public getters: where each tile sits, when a moving eye
 * shifts the whole grid, and how the wave sign, the wave time and the per-tile gridCount values
 * respond. Each test builds its own grid with scale 2, so no state carries between tests.
 */
#include <gtest/gtest.h>

#include "world/WaterGrid.h"

namespace {

constexpr float kScale = 2.0f;
// How far the eye may move from the grid's centre on one axis before the grid shifts; a move of
// exactly this much already counts as leaving, as the kBand cases below show.
constexpr float kBand = WaterGrid::kTileSpacing * kScale;

// Reads a tile's position from the translation row of its world matrix: m[3][0] is x and m[3][2]
// is z, returned as the vector's x and y.
math::Vec2 worldOf(const WaterGrid& grid, int row, int column) {
    const math::Matrix world = grid.tileWorld(row, column, 0.0f);
    return {world.m[3][0], world.m[3][2]};
}

TEST(WaterGridTest, TilesSpanEightByEightAroundTheStartingOffset) {
    const WaterGrid grid(kScale, {0.0f, 0.0f});
    EXPECT_EQ(grid.offset().x, -64.0f);
    EXPECT_EQ(grid.offset().y, 64.0f);
    const math::Vec2 first = worldOf(grid, 0, 0);
    const math::Vec2 last = worldOf(grid, 7, 7);
    // The first and last tiles are 192 + 256 = 448 scaled units apart over seven steps, so tiles
    // sit 64 * scale apart; with scale 2 the first x is -448 and the last is 448.
    EXPECT_FLOAT_EQ(first.x, -64.0f - 192.0f * kScale);
    EXPECT_FLOAT_EQ(first.y, 64.0f + 192.0f * kScale);
    EXPECT_FLOAT_EQ(last.x, -64.0f + 256.0f * kScale);
    EXPECT_FLOAT_EQ(last.y, 64.0f - 256.0f * kScale);
    EXPECT_EQ(grid.tileWorld(3, 4, -0.25f).m[3][1], -0.25f) << "every tile at the water height";
}

// Time advances by the frame time while the eye stays within the band, whatever it does there.
TEST(WaterGridTest, EyeWithinTheBandNeverMovesTheGrid) {
    WaterGrid grid(kScale, {10.0f, -20.0f});
    // Each eye stays one unit inside the band on one axis, counted from the grid's own start
    // point.
    const math::Vec2 eyes[] = {{10.0f, -20.0f}, {10.0f + kBand - 1.0f, -20.0f}, {10.0f, -20.0f - kBand + 1.0f}};
    // Thirty frames of 0.1 add up to the 3.0 checked below, since no shift takes any time back.
    for (int frame = 0; frame < 30; ++frame) grid.advance(eyes[frame % 3], 0.1f);
    EXPECT_EQ(grid.offset().x, -64.0f);
    EXPECT_EQ(grid.offset().y, 64.0f);
    EXPECT_EQ(grid.sign(), 1.0f);
    EXPECT_NEAR(grid.time(), 3.0f, 1e-4f);
}

// Leaving the band on one axis moves every tile by the eye's displacement on that axis only,
// flips the wave sign and pulls the time back by the displacement.
TEST(WaterGridTest, LeavingTheBandMovesEveryTileAlongThatAxis) {
    const struct {
        math::Vec2 eye;
        math::Vec2 shift;
    } cases[] = {
        {{kBand, 0.0f}, {kBand, 0.0f}},
        {{-kBand - 3.0f, 0.0f}, {-kBand - 3.0f, 0.0f}},
        {{0.0f, kBand + 5.0f}, {0.0f, kBand + 5.0f}},
        {{0.0f, -kBand}, {0.0f, -kBand}},
        {{kBand, -kBand}, {kBand, -kBand}},
    };
    for (const auto& c : cases) {
        WaterGrid grid(kScale, {0.0f, 0.0f});
        grid.advance(c.eye, 0.5f);
        for (int row = 0; row < WaterGrid::kTilesPerSide; row += 7) {
            for (int column = 0; column < WaterGrid::kTilesPerSide; column += 3) {
                const math::Vec2 moved = worldOf(grid, row, column);
                const WaterGrid still(kScale, {0.0f, 0.0f});
                const math::Vec2 original = worldOf(still, row, column);
                EXPECT_FLOAT_EQ(moved.x - original.x, c.shift.x) << c.eye.x << "," << c.eye.y;
                EXPECT_FLOAT_EQ(moved.y - original.y, c.shift.y) << c.eye.x << "," << c.eye.y;
            }
        }
        EXPECT_EQ(grid.centre().x, c.shift.x == 0.0f ? 0.0f : c.eye.x);
        EXPECT_EQ(grid.centre().y, c.shift.y == 0.0f ? 0.0f : c.eye.y);
        const bool bothAxes = c.shift.x != 0.0f && c.shift.y != 0.0f;
        EXPECT_EQ(grid.sign(), bothAxes ? 1.0f : -1.0f) << "one flip per axis moved";
        // Half the summed shift times 0.001; in the diagonal case the shifts cancel, so the time
        // stays exactly 0.5.
        const float pulledBack = (c.shift.x + c.shift.y) * 0.5f * 0.001f;
        EXPECT_NEAR(grid.time(), 0.5f - pulledBack, 1e-5f);
    }
}

TEST(WaterGridTest, TimeWrapsAtOneTurn) {
    WaterGrid grid(kScale, {0.0f, 0.0f});
    grid.advance({0.0f, 0.0f}, 6.0f);
    EXPECT_NEAR(grid.time(), 6.0f, 1e-6f);
    grid.advance({0.0f, 0.0f}, 0.5f);
    // 6.5 passes 6.28, so one turn of 6.28 is subtracted, leaving about 0.22.
    EXPECT_NEAR(grid.time(), 6.5f - 6.28f, 1e-5f);
}

// Neighbours across a row and across a column run opposite waves; a move of the grid turns them all.
TEST(WaterGridTest, WaveSignsFormACheckerboard) {
    WaterGrid grid(kScale, {0.0f, 0.0f});
    for (int row = 0; row < WaterGrid::kTilesPerSide; ++row) {
        for (int column = 0; column < WaterGrid::kTilesPerSide; ++column) {
            const math::Vec4 here = grid.gridCount(row, column);
            EXPECT_FLOAT_EQ(here.x, column / 12.0f);
            EXPECT_FLOAT_EQ(here.y, row / 12.0f);
            EXPECT_EQ(here.z, kScale);
            if (column > 0) {
                EXPECT_EQ(here.w, -grid.gridCount(row, column - 1).w);
            }
            if (row > 0) {
                EXPECT_EQ(here.w, -grid.gridCount(row - 1, column).w);
            }
        }
    }
    const float first = grid.gridCount(0, 0).w;
    // A shift of exactly one band on x flips the sign at tile (0, 0).
    grid.advance({kBand, 0.0f}, 0.0f);
    EXPECT_EQ(grid.gridCount(0, 0).w, -first);
}

}  // namespace
