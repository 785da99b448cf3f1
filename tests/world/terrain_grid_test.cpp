/*
 * Checks the segment grid that TerrainGrid builds. gridVertices gives 15 x 15 vertices row by row,
 * each carrying its column, its own index, its row, and u, v in fourteenths. gridIndices gives two
 * triangles for each of the 14 x 14 squares, all split along the same diagonal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "world/TerrainGrid.h"

namespace {

using namespace terrain;

TEST(TerrainGridTest, VerticesCarryColumnVertexNumberRowAndGridCoordinates) {
    const auto vertices = gridVertices();
    struct Case {
        int k;
        GridVertex expected;
    };
    // Vertex k sits at column k % 15 and row k / 15, so k = 224 is column 14, row 14 with u = v =
    // 1.
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0}},
        {1, {1, 1, 0, 1.0f / 14, 0}},
        {15, {0, 15, 1, 0, 1.0f / 14}},
        {224, {14, 224, 14, 1, 1}},
    };
    for (const Case& c : cases) {
        const GridVertex& v = vertices[c.k];
        EXPECT_EQ(v.x, c.expected.x) << c.k;
        EXPECT_EQ(v.y, c.expected.y) << c.k;
        EXPECT_EQ(v.z, c.expected.z) << c.k;
        EXPECT_FLOAT_EQ(v.u, c.expected.u) << c.k;
        EXPECT_FLOAT_EQ(v.v, c.expected.v) << c.k;
    }
}

// Each square (i, j) is the triangles (base + 15, base + 1, base) and (base + 16, base + 1, base + 15),
// and together the squares use every vertex of the grid.
TEST(TerrainGridTest, IndicesSplitEverySquareAlongTheSameDiagonal) {
    const auto indices = gridIndices();
    // The count is 14 * 14 squares times 2 triangles of 3 indices, which is 1176.
    ASSERT_EQ(indices.size(), 1176u);
    for (const auto& [i, j] : {std::pair{0, 0}, {0, 13}, {7, 4}, {13, 13}}) {
        const int base = 15 * i + j;
        // Square (i, j) starts at index (i * 14 + j) * 6. base is its first vertex, in rows of 15.
        const std::size_t at = static_cast<std::size_t>(i * 14 + j) * 6;
        const std::array<int, 6> expected = {base + 15, base + 1, base, base + 16, base + 1, base + 15};
        for (int n = 0; n < 6; ++n) EXPECT_EQ(indices[at + n], expected[n]) << i << "," << j << " #" << n;
    }
    const std::set<int> used(indices.begin(), indices.end());
    EXPECT_EQ(used.size(), 225u);
    EXPECT_EQ(*used.rbegin(), 224);
}

}  // namespace
