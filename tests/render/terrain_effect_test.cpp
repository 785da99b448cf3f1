#include <array>
#include <cstdint>
#include <vector>

#include "RenderGl.h"
#include "gfx/D3DConstants.h"
#include "gfx/Texture.h"
#include "render/Effect.h"

namespace {

constexpr int kGrid = 15;
constexpr float kSpacing = 4.0f;

struct GridVertex {
    float x, y, z, u, v;
};

// The terrain's static grid: vertex k = row * 15 + column at (column, k, row), and the two triangles
// of every square split along the same diagonal as the height queries.
std::vector<GridVertex> gridVertices() {
    std::vector<GridVertex> vertices;
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            const float k = static_cast<float>(row * kGrid + column);
            vertices.push_back({static_cast<float>(column), k, static_cast<float>(row), column / 14.0f, row / 14.0f});
        }
    }
    return vertices;
}

std::vector<std::uint16_t> gridIndices() {
    std::vector<std::uint16_t> indices;
    for (int i = 0; i < kGrid - 1; ++i) {
        for (int j = 0; j < kGrid - 1; ++j) {
            const auto base = static_cast<std::uint16_t>(i * kGrid + j);
            for (const int offset : {15, 1, 0, 16, 1, 15}) indices.push_back(static_cast<std::uint16_t>(base + offset));
        }
    }
    return indices;
}

// An oblique view: x across the screen, height and depth both up it, so a raised half of the grid
// shows above where it would lie flat.
math::Matrix obliqueView() {
    math::Matrix m;
    m.m[0][0] = 1.0f / (7.0f * kSpacing);
    m.m[1][1] = 1.0f / 20.0f;
    m.m[2][1] = 0.5f / (14.0f * kSpacing);
    m.m[3][0] = -1.0f;
    m.m[3][1] = -0.75f;
    m.m[3][2] = 0.5f;
    m.m[3][3] = 1.0f;
    return m;
}

// Draws the 15 x 15 grid with heights 10 on the right half of the segment and 0 on the left, through
// `pass` of the shipped terrain effect, and reads the picture back.
std::vector<std::uint32_t> drawGrid(gfx::Device& device, Effect& terrain, int pass) {
    gfx::Effect& fx = terrain.effect();
    std::array<math::Vec4, 225> heights{};
    for (int k = 0; k < 225; ++k) heights[static_cast<std::size_t>(k)] = {k % kGrid >= 7 ? 10.0f : 0.0f, 0.0f, 0.0f, 1.0f};
    fx.setVectorArray(fx.parameterByName("fxHeight"), heights.data(), 225);
    fx.setFloat(fx.parameterByName("squareSpace"), kSpacing);
    fx.setMatrix(fx.parameterByName("matWorldViewProj"), obliqueView());
    fx.setMatrix(fx.parameterByName("matWorld"), math::matrixIdentity());

    device.clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
    const std::vector<GridVertex> vertices = gridVertices();
    const std::vector<std::uint16_t> indices = gridIndices();
    std::vector<std::uint32_t> frame;
    EXPECT_TRUE(device.setFvf(gfx::D3DFVF_XYZ | gfx::D3DFVF_TEX1));
    EXPECT_GT(terrain.beginTechnique(), pass);
    terrain.beginPass(pass);
    device.setRenderState(gfx::D3DRS_CULLMODE, gfx::D3DCULL_NONE);
    EXPECT_TRUE(device.drawIndexedPrimitiveUp(gfx::D3DPT_TRIANGLELIST, 0, 225, 392, indices.data(),
                                              gfx::D3DFMT_INDEX16, vertices.data(), sizeof(GridVertex)));
    terrain.endPass();
    terrain.end();
    EXPECT_TRUE(device.readBackBuffer(frame));
    return frame;
}

// The vertex number carried in y picks each vertex's height, and squareSpace spreads the grid to its
// world size.
TEST_F(RenderGlFixture, TerrainGridTakesItsHeightsFromTheVertexNumber) {
    gfx::Device& device = startDevice();
    std::string error;
    auto terrain = Effect::load(device, (root / "shaders" / "terrain.fx").string(), error);
    ASSERT_NE(terrain, nullptr) << error;
    const std::vector<std::uint32_t> frame = drawGrid(device, *terrain, 0);
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(kScreenSize * kScreenSize));
    const auto covered = [&](int x, int y) { return (frame[static_cast<std::size_t>(y * kScreenSize + x)] & 0xFFFFFF) != 0xFFFFFF; };
    EXPECT_TRUE(covered(16, 48));   // the flat left half, low on the screen
    EXPECT_TRUE(covered(48, 32));   // the raised right half, lifted
    EXPECT_FALSE(covered(48, 50));  // where the right half would lie flat
    EXPECT_FALSE(covered(16, 30));  // nothing raised on the left
    EXPECT_FALSE(covered(60, 10));  // above everything
}

// The second pass leaves out the point light and the depth shadow; with both off (no light radius,
// no depth map) it must draw exactly what the first does, or the ground changes with the light.
TEST_F(RenderGlFixture, TerrainSunOnlyPassMatchesTheFullPassWithTheLightsOff) {
    gfx::Device& device = startDevice();
    std::string error;
    auto terrain = Effect::load(device, (root / "shaders" / "terrain.fx").string(), error);
    ASSERT_NE(terrain, nullptr) << error;
    // A pattern in every ground texture and normal map, so that the ground is shaded, not black.
    std::vector<std::uint32_t> texels(16 * 16);
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x0B1D07u);
    auto pattern = gfx::Texture::create(16, 16, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(pattern && pattern->writeLevel(0, texels.data(), texels.size() * 4)) << error;
    gfx::Effect& fx = terrain->effect();
    for (const char* name : {"Tex0", "Tex1", "Tex2", "Tex3", "bTex0", "bTex1", "bTex2"}) {
        fx.setTexture(fx.parameterByName(name), pattern.get());
    }
    fx.setVector(fx.parameterByName("lightPos"), {5.0f, 5.0f, 5.0f, 0.0f});
    const std::vector<std::uint32_t> full = drawGrid(device, *terrain, 0);
    const std::vector<std::uint32_t> sunOnly = drawGrid(device, *terrain, 1);
    ASSERT_FALSE(full.empty());
    const auto shaded = [](std::uint32_t c) { return (c & 0xFFFFFF) != 0xFFFFFF && (c & 0xFFFFFF) != 0; };
    EXPECT_TRUE(shaded(full[static_cast<std::size_t>(48 * kScreenSize + 16)]));
    EXPECT_EQ(full, sunOnly);
}

}  // namespace
