/*
 * Tests the gfx mesh helpers on small hand-built meshes. It covers optimizeGeometry sorting faces
 * by attribute and dropping unused vertices, validateGeometry rejecting meshes that cannot be
 * drawn, tangentSpaceGeometry rebuilding normals and tangents, and buildDetailLevels with
 * detailLevelFor picking a reduced face count. positionsOnly and grid build position-only
 * geometry, and trianglesOf reduces a mesh to its triangles' positions so that meshes can be
 * compared however their faces and vertices are ordered. optimizeGeometry rewrites the mesh it is
 * given and returns the subset table, so tests that need the original first take a copy or a
 * snapshot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>

#include "gfx/D3DConstants.h"
#include "gfx/MeshGeometry.h"

namespace {

using gfx::MeshGeometry;

// Positions only, twelve bytes a vertex.
MeshGeometry positionsOnly(const std::vector<math::Vec3>& points, std::vector<std::uint32_t> indices,
                           std::vector<std::uint32_t> attributes) {
    MeshGeometry g;
    // A single FLOAT3 position at offset 0 fills the 12-byte stride; the memcpy relies on Vec3
    // being three packed floats.
    g.elements = {{0, 0, gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_POSITION, 0}};
    g.stride = 12;
    g.vertices.resize(points.size() * 12);
    std::memcpy(g.vertices.data(), points.data(), g.vertices.size());
    g.indices = std::move(indices);
    g.faceAttributes = std::move(attributes);
    return g;
}

// A flat n x n grid of squares in the xz plane, two faces each, one attribute.
MeshGeometry grid(int n) {
    std::vector<math::Vec3> points;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c) points.push_back({float(c), 0.0f, float(r)});
    }
    std::vector<std::uint32_t> indices;
    // Row-major vertex index: for n = 2 there are 3 points a row, so at(1, 2) = 1 * 3 + 2 = 5.
    const auto at = [n](int r, int c) { return std::uint32_t(r * (n + 1) + c); };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Each square is split along its diagonal from (r, c) to (r + 1, c + 1), giving two
            // faces that share that edge.
            indices.insert(indices.end(), {at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c), at(r + 1, c + 1), at(r, c + 1)});
        }
    }
    // Every face gets attribute 0; there are indices / 3 = 2 * n * n faces.
    return positionsOnly(points, indices, std::vector<std::uint32_t>(indices.size() / 3, 0));
}

using Triangle = std::array<float, 9>;

// A multiset keeps duplicate triangles and ignores face order, but each triangle's corner order
// still counts, so a face whose corners were rotated would compare unequal.
std::multiset<Triangle> trianglesOf(const MeshGeometry& g) {
    std::multiset<Triangle> out;
    for (std::size_t f = 0; f < g.faceCount(); ++f) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            const math::Vec3 p = g.position(g.indices[f * 3 + k]);
            t[k * 3] = p.x, t[k * 3 + 1] = p.y, t[k * 3 + 2] = p.z;
        }
        out.insert(t);
    }
    return out;
}

// Faces of one attribute end up together, in attribute order; the vertex no face uses is dropped,
// and every triangle keeps its three positions.
TEST(MeshGeometryTest, OptimizingSortsSubsetsAndDropsUnusedVertices) {
    // Vertex 3 at (9, 9, 9) is used by no index, and the attributes {1, 0, 1, 0} interleave, so
    // faces 1 and 3 must move ahead of faces 0 and 2.
    MeshGeometry g = positionsOnly({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {9, 9, 9}, {1, 1, 0}, {2, 0, 0}},
                                   {0, 1, 2, 2, 1, 4, 4, 5, 2, 1, 4, 5}, {1, 0, 1, 0});
    const std::multiset<Triangle> before = trianglesOf(g);

    const std::vector<gfx::MeshSubset> table = gfx::optimizeGeometry(g);

    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].attributeId, 0u);
    EXPECT_EQ(table[0].faceStart, 0u);
    EXPECT_EQ(table[0].faceCount, 2u);
    EXPECT_EQ(table[1].attributeId, 1u);
    EXPECT_EQ(table[1].faceStart, 2u);
    EXPECT_EQ(g.faceAttributes, (std::vector<std::uint32_t>{0, 0, 1, 1}));
    // Six vertices minus the one no face uses.
    EXPECT_EQ(g.vertexCount(), 5u);
    EXPECT_EQ(trianglesOf(g), before);
    // Every index of a subset must fall within that subset's vertexStart to vertexStart +
    // vertexCount range.
    for (const gfx::MeshSubset& s : table) {
        for (std::uint32_t i = s.faceStart * 3; i < (s.faceStart + s.faceCount) * 3; ++i) {
            EXPECT_GE(g.indices[i], s.vertexStart);
            EXPECT_LT(g.indices[i], s.vertexStart + s.vertexCount);
        }
    }
}

TEST(MeshGeometryTest, ValidationNamesWhatCannotBeDrawn) {
    const MeshGeometry good = positionsOnly({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}, {0});
    std::string error;
    EXPECT_TRUE(gfx::validateGeometry(good, error)) << error;

    // Each case copies the valid mesh and breaks one rule; spoil is a captureless lambda that
    // converts to a plain function pointer.
    struct Case {
        const char* name;
        void (*spoil)(MeshGeometry&);
    };
    const Case cases[] = {
        {"index past the vertices", [](MeshGeometry& g) { g.indices[2] = 3; }},
        {"no faces", [](MeshGeometry& g) { g.indices.clear(), g.faceAttributes.clear(); }},
        {"partial face", [](MeshGeometry& g) { g.indices.push_back(0); }},
        {"attribute missing", [](MeshGeometry& g) { g.faceAttributes.clear(); }},
        {"no position", [](MeshGeometry& g) { g.elements[0].usage = gfx::D3DDECLUSAGE_NORMAL; }},
        {"element past the stride", [](MeshGeometry& g) { g.elements[0].offset = 4; }},
        {"partial vertex", [](MeshGeometry& g) { g.vertices.pop_back(); }},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so that only one rule is broken at a time.
        MeshGeometry spoilt = good;
        c.spoil(spoilt);
        error.clear();
        EXPECT_FALSE(gfx::validateGeometry(spoilt, error)) << c.name;
        // A rejection must also explain itself in error, not just return false.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// A quad facing -z with u along +x: clockwise faces in a left-handed frame face the viewer at -z.
TEST(MeshGeometryTest, TangentSpaceRecomputesNormalsAndTangents) {
    MeshGeometry g;
    g.elements = {{0, 0, gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_POSITION, 0},
                  {0, 12, gfx::D3DDECLTYPE_FLOAT2, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_TEXCOORD, 0}};
    g.stride = 20;
    // Each row holds x, y, z, u, v: u grows with x, and v grows as y falls.
    const float vertices[4][5] = {{0, 0, 0, 0, 1}, {0, 2, 0, 0, 0}, {3, 2, 0, 1, 0}, {3, 0, 0, 1, 1}};
    g.vertices.resize(sizeof vertices);
    std::memcpy(g.vertices.data(), vertices, sizeof vertices);
    // Face 0 runs (0,0) to (0,2) to (3,2), clockwise when seen from -z, so its normal points to
    // -z.
    g.indices = {0, 1, 2, 0, 2, 3};
    g.faceAttributes = {0, 0};

    std::string error;
    const std::optional<MeshGeometry> out = gfx::tangentSpaceGeometry(g, error);
    ASSERT_TRUE(out) << error;
    ASSERT_EQ(out->stride, gfx::kTangentSpaceStride);
    for (std::size_t v = 0; v < 4; ++v) {
        float f[11];
        // The output vertex is 44 bytes, 11 floats: position 0 to 2, normal 3 to 5, uv 6 to 7,
        // tangent 8 to 10.
        std::memcpy(f, out->vertices.data() + v * 44, sizeof f);
        EXPECT_EQ((math::Vec3{f[0], f[1], f[2]}), (math::Vec3{vertices[v][0], vertices[v][1], vertices[v][2]}));
        EXPECT_NEAR(f[5], -1.0f, 1e-6f) << "normal z";
        EXPECT_EQ(f[6], vertices[v][3]);
        EXPECT_EQ(f[7], vertices[v][4]);
        EXPECT_NEAR(f[8], 1.0f, 1e-6f) << "tangent x";
        EXPECT_NEAR(f[9], 0.0f, 1e-6f);
    }
}

// A bumpy grid, so that simplifying it costs shape; faces of the right half carry attribute 1.
MeshGeometry bumpyTwoMaterialGrid(int n) {
    MeshGeometry g = grid(n);
    for (std::size_t v = 0; v < g.vertexCount(); ++v) {
        math::Vec3 p = g.position(v);
        // Heights stay within -2 to 2, so flattening faces changes the shape.
        p.y = std::sin(p.x * 0.7f) * std::cos(p.z * 0.9f) * 2.0f;
        std::memcpy(g.vertices.data() + v * g.stride, &p, sizeof p);
    }
    // The attribute comes from the face's first corner, and n / 2 is integer division: for n = 24,
    // faces starting at x 12 or more get attribute 1.
    for (std::size_t f = 0; f < g.faceCount(); ++f) g.faceAttributes[f] = g.position(g.indices[f * 3]).x >= n / 2 ? 1 : 0;
    return g;
}

// Levels shrink strictly from the full mesh, each subset within its own range, and are fine enough
// that the level drawn for any fraction is within a tenth of int(full faces x fraction).
TEST(MeshGeometryTest, DetailLevelsDrawTheFractionOfTheFacesAsked) {
    const struct {
        const char* what;
        MeshGeometry geometry;
    } meshes[] = {{"flat grid", grid(16)}, {"bumpy grid of two materials", bumpyTwoMaterialGrid(24)}};
    const float fractions[] = {1.0f, 0.95f, 0.8f, 0.75f, 0.6f, 0.5f, 0.33f, 0.25f, 0.1f, 0.05f, 0.02f};
    for (const auto& mesh : meshes) {
        SCOPED_TRACE(mesh.what);
        // A copy, because the table is const and optimizeGeometry rewrites the mesh.
        MeshGeometry g = mesh.geometry;
        const std::vector<gfx::MeshSubset> table = gfx::optimizeGeometry(g);
        const std::vector<gfx::DetailLevel> levels = gfx::buildDetailLevels(g, table);
        ASSERT_GE(levels.size(), 3u);
        const unsigned full = unsigned(g.faceCount());
        EXPECT_EQ(levels[0].faceCount, full);
        for (std::size_t i = 1; i < levels.size(); ++i) {
            EXPECT_LT(levels[i].faceCount, levels[i - 1].faceCount);
            EXPECT_EQ(levels[i].indices.size(), levels[i].faceCount * 3u);
            ASSERT_EQ(levels[i].subsetFaceCount.size(), table.size());
            EXPECT_TRUE(std::all_of(levels[i].indices.begin(), levels[i].indices.end(),
                                    [&](std::uint32_t index) { return index < g.vertexCount(); }));
        }
        for (const float fraction : fractions) {
            // For the flat 16 grid, full = 2 * 16 * 16 = 512; at 0.33, wanted = int(168.96) = 168,
            // and the tolerance is 168 / 10 = 16 faces.
            const int wanted = int(float(full) * fraction);
            const int drawn = int(levels[std::size_t(gfx::detailLevelFor(levels, fraction))].faceCount);
            // max(1, ...) still allows a one-face miss when wanted is under 10.
            EXPECT_LE(std::abs(drawn - wanted), std::max(1, wanted / 10)) << fraction;
        }
    }
}

// The level whose face count is nearest to int(full x fraction), the finer one on a tie.
TEST(MeshGeometryTest, DetailLevelForAFraction) {
    std::vector<gfx::DetailLevel> levels(5);
    // For example, 0.62 asks for 62 faces: 50 is 12 away and 80 is 18 away, so level 2. At 0.9 the
    // 90 faces are 10 away from both 100 and 80, and the finer level 0 wins.
    const unsigned faces[] = {100, 80, 50, 25, 12};
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i].faceCount = faces[i];
    const struct {
        float fraction;
        int level;
    } cases[] = {{1.0f, 0}, {2.0f, 0}, {0.9f, 0}, {0.89f, 1}, {0.8f, 1}, {0.62f, 2}, {0.3f, 3},
                 {0.1f, 4}, {0.0f, 4}, {-1.0f, 4}};
    // 2.0 and -1.0 show that fractions outside 0 to 1 settle on the first and last levels.
    for (const auto& c : cases) EXPECT_EQ(gfx::detailLevelFor(levels, c.fraction), c.level) << c.fraction;
}

}  // namespace
