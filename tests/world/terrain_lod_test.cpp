#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "world/TerrainGrid.h"
#include "world/TerrainLod.h"

namespace {

using namespace terrain;

struct Point {
    int row, column;
};

Point pointOf(int vertex) { return {vertex / kGridSide, vertex % kGridSide}; }

int twiceSignedArea(Point a, Point b, Point c) {
    return (b.column - a.column) * (c.row - a.row) - (b.row - a.row) * (c.column - a.column);
}

// The vertices a triangle list puts on one border of the segment.
std::set<int> borderVertices(const std::vector<std::uint16_t>& indices, Border border) {
    std::set<int> onBorder;
    for (const int vertex : indices) {
        const Point p = pointOf(vertex);
        const int place = border == kTopBorder      ? (p.row == 0 ? p.column : -1)
                          : border == kBottomBorder ? (p.row == kSegmentSquares ? p.column : -1)
                          : border == kLeftBorder   ? (p.column == 0 ? p.row : -1)
                                                    : (p.column == kSegmentSquares ? p.row : -1);
        if (place >= 0) onBorder.insert(place);
    }
    return onBorder;
}

std::set<int> multiplesOf(int stride) {
    std::set<int> places;
    for (int place = 0; place <= kSegmentSquares; place += stride) places.insert(place);
    return places;
}

TEST(TerrainDetail, TheFullLevelIsTheGridItself) {
    const auto grid = gridIndices();
    EXPECT_EQ(detailIndices(0, {0, 0, 0, 0}), std::vector<std::uint16_t>(grid.begin(), grid.end()));
}

// For every level and every mix of finer borders: the triangles keep the grid's winding (so culling
// keeps them), cover the segment exactly (no hole, no overlap), and put on each border exactly the
// vertices of the finer of the two levels that meet there, which is what the neighbour puts on it:
// the shared edge has no crack.
TEST(TerrainDetail, EveryLevelCoversTheSegmentAndMatchesItsNeighboursAtTheBorders) {
    const DetailIndexTable& table = detailIndexTable();
    int checked = 0;
    for (int level = 0; level < kDetailLevels; ++level) {
        const int levels = kDetailLevels;
        for (int n = 0; n < levels * levels * levels * levels; ++n) {
            const BorderLevels borders{n % levels, n / levels % levels, n / (levels * levels) % levels,
                                       n / (levels * levels * levels)};
            if (borders[0] > level || borders[1] > level || borders[2] > level || borders[3] > level) continue;
            const std::vector<std::uint16_t> indices = detailIndices(level, borders);
            ASSERT_EQ(indices.size() % 3, 0u);
            int area = 0;
            for (std::size_t t = 0; t < indices.size(); t += 3) {
                const int twice = twiceSignedArea(pointOf(indices[t]), pointOf(indices[t + 1]), pointOf(indices[t + 2]));
                EXPECT_LT(twice, 0) << "level " << level << " borders " << n << " triangle " << t / 3;
                area -= twice;
            }
            EXPECT_EQ(area, 2 * kSegmentSquares * kSegmentSquares) << "level " << level << " borders " << n;
            for (const Border border : {kTopBorder, kBottomBorder, kLeftBorder, kRightBorder}) {
                const int stride = kDetailStrides[static_cast<std::size_t>(borders[border])];
                EXPECT_EQ(borderVertices(indices, border), multiplesOf(stride))
                    << "level " << level << " borders " << n << " border " << border;
            }
            const DetailIndexTable::Range range = table.range(level, borders);
            ASSERT_EQ(range.triangles * 3, static_cast<int>(indices.size()));
            EXPECT_TRUE(std::equal(indices.begin(), indices.end(), table.indices().begin() + range.startIndex));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 1 + 16 + 81);
}

TEST(TerrainDetail, FewerTrianglesFartherAway) {
    const DetailIndexTable& table = detailIndexTable();
    const int full = table.range(0, {0, 0, 0, 0}).triangles;
    const int half = table.range(1, {1, 1, 1, 1}).triangles;
    const int far = table.range(2, {2, 2, 2, 2}).triangles;
    EXPECT_EQ(full, kGridTriangles);
    EXPECT_EQ(half, kGridTriangles / 4);
    EXPECT_EQ(far, 2);
    // A neighbour coarser than the segment cannot make its border coarser than the segment.
    EXPECT_EQ(table.range(1, {2, 2, 2, 2}).startIndex, table.range(1, {1, 1, 1, 1}).startIndex);
}

TEST(TerrainDetail, LevelByDistanceInSegmentSides) {
    const float side = 28.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float distance;
        int level;
    } cases[] = {{0.0f, 0}, {4.99f * side, 0}, {5.0f * side, 1}, {11.99f * side, 1}, {12.0f * side, 2},
                 {1e30f, 2}, {nan, 0}, {-1.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(detailLevelAt(c.distance, side), c.level) << c.distance;
}

}  // namespace
