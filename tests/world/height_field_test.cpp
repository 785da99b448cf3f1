/*
 * Checks HeightField against a byte image built in SetUp. The image is wider than the map, so rows
 * must be read at the image's own pitch. Each test recomputes the expected heights from the same
 * byte pattern through h and compares them with sampleHeight, heightAt or maxHeightDoubled.
 * heightAt takes world x and z, divides by the spacing and interpolates over the two triangles of
 * each grid square, and any point off the reachable grid reads 0. The last test ties heightAt to
 * the triangles that the TerrainGrid index buffer draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "world/HeightField.h"
#include "world/TerrainGeometry.h"
#include "world/TerrainGrid.h"

namespace {

using namespace terrain;

constexpr float kScale = 0.5f;
constexpr float kSpacing = 2.0f;
constexpr int kImageWidth = 970;  // wider than the map: rows are read at the image's own pitch

// A byte pattern with different slopes along rows and columns, so a wrong corner or a wrong
// diagonal shows in the result.
std::uint8_t byteAt(int row, int column) { return static_cast<std::uint8_t>((row * 7 + column * 13) % 251); }

class HeightFieldTest : public testing::Test {
protected:
    void SetUp() override {
        // Row r of the image starts at byte r * kImageWidth, and every byte follows byteAt.
        std::vector<std::uint8_t> image(static_cast<std::size_t>(kImageWidth) * kMapSize);
        for (int r = 0; r < kMapSize; ++r) {
            for (int c = 0; c < kImageWidth; ++c) image[static_cast<std::size_t>(r) * kImageWidth + c] = byteAt(r, c);
        }
        // The field is filled once for all tests, with a scale of 0.5 and a spacing of 2.
        field.fill(image, kImageWidth, kScale, kSpacing);
    }
    // h is the expected sample: the byte times the scale, for example byte 100 gives 50.
    static float h(int row, int column) { return byteAt(row, column) * kScale; }

    HeightField field;
};

TEST_F(HeightFieldTest, SamplesAreScaledBytesInsideTheReachableGridAndZeroOutside) {
    struct Case {
        int row, column;
        float expected;
    };
    // Rows and columns 0 to 896 are readable. Past 896, and at negative indices, the sample is 0
    // even though the image holds bytes there.
    const Case cases[] = {
        {0, 0, h(0, 0)},     {5, 9, h(5, 9)},      {896, 896, h(896, 896)}, {896, 0, h(896, 0)},
        {-1, 0, 0.0f},       {0, -1, 0.0f},        {897, 5, 0.0f},          {5, 897, 0.0f},
        {959, 959, 0.0f},    {960, 0, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(field.sampleHeight(c.row, c.column), c.expected) << c.row << "," << c.column;
    // The pattern is taken modulo 251, so it peaks at 250, and the doubled maximum is 250 * 0.5 *
    // 2 = 250.
    EXPECT_FLOAT_EQ(field.maxHeightDoubled(), 250 * kScale * 2.0f);
}

// Positions in squares (column + a, row + b) and the height the split along (r, c+1)-(r+1, c) gives.
TEST_F(HeightFieldTest, HeightAtInterpolatesOverTheGridsTriangles) {
    struct Case {
        const char* what;
        float columns, rows;
        float expected;
    };
    // All the cases except the edge ones lie in the square whose corner is at row 10, column 20.
    const int r = 10, c = 20;
    // A point at (c + a, r + b) with a + b < 1 falls in the triangle holding (r, c). With a + b >
    // 1 it falls in the one holding (r + 1, c + 1), interpolated from there with 1 - a and 1 - b.
    // Past the edge the next sample reads 0, so half a square out gives half the edge height.
    const Case cases[] = {
        {"a grid point", 20.0f, 10.0f, h(r, c)},
        {"the far corner of a square", 21.0f, 11.0f, h(r + 1, c + 1)},
        {"near triangle", 20.25f, 10.5f, h(r, c) + (h(r, c + 1) - h(r, c)) * 0.25f + (h(r + 1, c) - h(r, c)) * 0.5f},
        {"far triangle", 20.75f, 10.5f,
         h(r + 1, c + 1) + (h(r + 1, c) - h(r + 1, c + 1)) * 0.25f + (h(r, c + 1) - h(r + 1, c + 1)) * 0.5f},
        {"the diagonal's middle leaves out the other two corners", 20.5f, 10.5f,
         (h(r, c + 1) + h(r + 1, c)) / 2.0f},
        {"the last square, far edge", 896.0f, 4.0f, h(4, 896)},
        {"half a square past the edge falls towards 0", 896.5f, 4.0f, h(4, 896) / 2.0f},
        {"one square past the edge", 897.0f, 4.0f, 0.0f},
        {"half a square before the origin", -0.5f, 4.0f, h(4, 0) / 2.0f},
        {"far off the terrain", 5000.0f, -3000.0f, 0.0f},
    };
    for (const Case& t : cases) {
        // Grid units become world units by multiplying by the spacing of 2.
        EXPECT_NEAR(field.heightAt(t.columns * kSpacing, t.rows * kSpacing), t.expected, 1e-4f) << t.what;
    }
}

TEST_F(HeightFieldTest, BothTrianglesAgreeAlongTheDiagonal) {
    // Points with a + b = 1 lie on the shared diagonal. Moving 1e-4 either way puts one point in
    // each triangle, and the two heights must agree.
    for (const float a : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        const float b = 1.0f - a;
        const float below = field.heightAt((50.0f + a - 1e-4f) * kSpacing, (60.0f + b - 1e-4f) * kSpacing);
        const float above = field.heightAt((50.0f + a + 1e-4f) * kSpacing, (60.0f + b + 1e-4f) * kSpacing);
        EXPECT_NEAR(below, above, 0.01f) << "a = " << a;
        // On the diagonal the height blends only the diagonal's two ends. For example, a = 0.3
        // gives 0.3 * h(60, 51) + 0.7 * h(61, 50).
        EXPECT_NEAR(field.heightAt((50.0f + a) * kSpacing, (60.0f + b) * kSpacing),
                    h(60, 51) * a + h(61, 50) * b, 1e-3f)
            << "a = " << a;
    }
}

TEST_F(HeightFieldTest, CoordinatesWithoutAPlaceReadZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN, the infinities and huge values all map to no grid square and must read 0.
    for (const auto& [x, z] : {std::pair{nan, 10.0f}, {10.0f, nan}, {inf, 10.0f}, {-inf, 10.0f}, {3e38f, -3e38f}}) {
        EXPECT_EQ(field.heightAt(x, z), 0.0f) << x << "," << z;
    }
    // A field that was never filled must also read 0 rather than fail.
    HeightField unloaded;
    EXPECT_EQ(unloaded.heightAt(4.0f, 4.0f), 0.0f);
}

// The surface the grid draws: find the index-buffer triangle under the point and interpolate its
// three vertices' heights; the query must give the same height.
TEST_F(HeightFieldTest, HeightAtMatchesTheTrianglesOfTheIndexBuffer) {
    // Vertex x and z are the column and row within a segment, and the segment is placed by adding
    // whole segments of kSegmentSquares squares.
    const auto vertices = gridVertices();
    const auto indices = gridIndices();
    const int segmentRow = 3, segmentColumn = 5;  // any segment: the grid is placed by translation
    // A vertex's height is the sample under its grid position inside segment (3, 5).
    const auto heightOfVertex = [&](int k) {
        return h(segmentRow * kSegmentSquares + static_cast<int>(vertices[k].z),
                 segmentColumn * kSegmentSquares + static_cast<int>(vertices[k].x));
    };
    // The local points, given in squares, cover both triangles of several squares, including the
    // last square of the segment.
    for (const auto& [lx, lz] : {std::pair{0.2f, 0.3f}, {0.8f, 0.6f}, {6.4f, 3.1f}, {6.9f, 3.9f}, {13.5f, 13.2f},
                                 {13.1f, 0.7f}, {2.55f, 9.5f}}) {
        bool found = false;
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            const auto& p0 = vertices[indices[t]];
            const auto& p1 = vertices[indices[t + 1]];
            const auto& p2 = vertices[indices[t + 2]];
            // These are barycentric weights of (lx, lz) in the triangle on the xz plane. det is
            // twice the triangle's signed area, and w2 is whatever weight remains.
            const float det = (p1.z - p2.z) * (p0.x - p2.x) + (p2.x - p1.x) * (p0.z - p2.z);
            const float w0 = ((p1.z - p2.z) * (lx - p2.x) + (p2.x - p1.x) * (lz - p2.z)) / det;
            const float w1 = ((p2.z - p0.z) * (lx - p2.x) + (p0.x - p2.x) * (lz - p2.z)) / det;
            const float w2 = 1.0f - w0 - w1;
            // A negative weight means the point lies outside this triangle.
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            found = true;
            const float drawn = w0 * heightOfVertex(indices[t]) + w1 * heightOfVertex(indices[t + 1]) +
                                w2 * heightOfVertex(indices[t + 2]);
            const float x = (segmentColumn * kSegmentSquares + lx) * kSpacing;
            const float z = (segmentRow * kSegmentSquares + lz) * kSpacing;
            EXPECT_NEAR(field.heightAt(x, z), drawn, 1e-3f) << lx << "," << lz;
            // The first triangle that contains the point decides the drawn height.
            break;
        }
        // Every point must fall in some triangle of the index buffer.
        EXPECT_TRUE(found) << lx << "," << lz;
    }
}

}  // namespace
