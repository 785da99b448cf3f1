/*
 * Draws small primitives into a 32 x 32 back buffer on a hidden GL window and reads pixels back to
 * check what they covered. The cases are pretransformed quads, an indexed draw clipped by the
 * scissor rectangle, stencil masking from one draw to the next, and each cull mode against both
 * windings. Every test starts from a grey clear with lighting off, and TearDown fails the test if
 * any GL call left an error. Pixel reads index the ARGB back buffer by y * 32 + x, with row zero
 * at the top.
 */
#include "HeadlessGl.h"
#include "PixelChecks.h"

#include "gfx/D3DConstants.h"

#include <gtest/gtest.h>

namespace {

using orval::test::HeadlessGl;
using orval::test::pixelNear;

constexpr int kSize = 32;
constexpr std::uint32_t kGrey = 0xff808080;
// Opaque red in ARGB.
constexpr std::uint32_t kRed = 0xffff0000;

// Screen-space vertex for XYZRHW | DIFFUSE: pixel x and y, depth z, rhw, then the ARGB colour.
struct ScreenVertex {
    float x, y, z, rhw;
    std::uint32_t colour;
};

// Untransformed vertex for XYZ | DIFFUSE; the corner triangle places its points at ±1 on x and y.
struct ClipVertex {
    float x, y, z;
    std::uint32_t colour;
};

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.ok()) << gl.error();
        device().clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kGrey, 1.0f, 0);
        device().setRenderState(gfx::D3DRS_LIGHTING, 0);
    }
    // Every GL call the device made along the way was valid.
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }
    gfx::Device& device() { return gl.device(); }
    std::uint32_t pixel(int x, int y)
    {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device().readBackBuffer(pixels));
        // Reads the whole back buffer on every call; at() throws instead of reading past the end
        // if x or y is out of range.
        return pixels.at(std::size_t(y) * kSize + std::size_t(x));
    }
    // A triangle in clip space: top-left, top-right, bottom-left corners of the screen, in the
    // given order of the three.
    bool drawCornerTriangle(bool clockwise)
    {
        const ClipVertex topLeft{-1, 1, 0.5f, kRed}, topRight{1, 1, 0.5f, kRed}, bottomLeft{-1, -1, 0.5f, kRed};
        // Top-left, top-right, bottom-left runs clockwise as seen on screen; swapping the last two
        // gives the anticlockwise order.
        const ClipVertex clockwiseOrder[] = {topLeft, topRight, bottomLeft};
        const ClipVertex anticlockwiseOrder[] = {topLeft, bottomLeft, topRight};
        EXPECT_TRUE(device().setFvf(gfx::D3DFVF_XYZ | gfx::D3DFVF_DIFFUSE));
        return device().drawPrimitiveUp(gfx::D3DPT_TRIANGLELIST, 1, clockwise ? clockwiseOrder : anticlockwiseOrder,
                                        sizeof(ClipVertex));
    }

    HeadlessGl gl{kSize, kSize};
};

TEST_F(DrawTest, PretransformedQuadCoversTheTopRowsOfTheBackBuffer)
{
    // A strip of two triangles covering x 0 to 32 and y 0 to 16, the top half of the screen.
    const ScreenVertex quad[] = {{0, 0, 0.5f, 1, kRed}, {kSize, 0, 0.5f, 1, kRed},
                                 {0, kSize / 2, 0.5f, 1, kRed}, {kSize, kSize / 2, 0.5f, 1, kRed}};
    ASSERT_TRUE(device().setFvf(gfx::D3DFVF_XYZRHW | gfx::D3DFVF_DIFFUSE));
    ASSERT_TRUE(device().drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex)));
    EXPECT_TRUE(pixelNear(pixel(3, 2), kRed, 2));
    EXPECT_TRUE(pixelNear(pixel(28, 13), kRed, 2));
    // Row 20 lies below the quad and keeps the clear colour.
    EXPECT_TRUE(pixelNear(pixel(3, 20), kGrey, 2));
}

TEST_F(DrawTest, IndexedUserPointerQuadFillsTheScissorRectOnly)
{
    const float s = kSize;
    const ScreenVertex corners[] = {{0, 0, 0.5f, 1, kRed}, {s, 0, 0.5f, 1, kRed}, {0, s, 0.5f, 1, kRed}, {s, s, 0.5f, 1, kRed}};
    // Triangles 0,1,2 and 2,1,3 over the four corners cover the whole screen, so the scissor alone
    // decides what shows.
    const std::uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    // Left 8, top 4, right 16, bottom 12, with the right and bottom edges excluded: pixel 15,11 is
    // inside, while 16,11 and 8,12 are outside.
    device().setScissorRect({8, 4, 16, 12});
    device().setRenderState(gfx::D3DRS_SCISSORTESTENABLE, 1);
    ASSERT_TRUE(device().setFvf(gfx::D3DFVF_XYZRHW | gfx::D3DFVF_DIFFUSE));
    // Lowest vertex index 0, 4 vertices, 2 triangles, 16-bit indices.
    ASSERT_TRUE(device().drawIndexedPrimitiveUp(gfx::D3DPT_TRIANGLELIST, 0, 4, 2, indices, gfx::D3DFMT_INDEX16, corners,
                                                sizeof(ScreenVertex)));
    EXPECT_TRUE(pixelNear(pixel(8, 4), kRed, 2));
    EXPECT_TRUE(pixelNear(pixel(15, 11), kRed, 2));
    EXPECT_TRUE(pixelNear(pixel(16, 11), kGrey, 2));
    EXPECT_TRUE(pixelNear(pixel(8, 12), kGrey, 2));
    EXPECT_TRUE(pixelNear(pixel(7, 4), kGrey, 2));
}

TEST_F(DrawTest, StencilWrittenByOneDrawMasksTheNext)
{
    const float s = kSize;
    const ScreenVertex left[] = {{0, 0, 0.5f, 1, kGrey}, {s / 2, 0, 0.5f, 1, kGrey}, {0, s, 0.5f, 1, kGrey}, {s / 2, s, 0.5f, 1, kGrey}};
    const ScreenVertex all[] = {{0, 0, 0.5f, 1, kRed}, {s, 0, 0.5f, 1, kRed}, {0, s, 0.5f, 1, kRed}, {s, s, 0.5f, 1, kRed}};
    ASSERT_TRUE(device().setFvf(gfx::D3DFVF_XYZRHW | gfx::D3DFVF_DIFFUSE));
    // The first draw writes stencil value 1 over the left half. Depth testing is off so the second
    // draw at the same z is not rejected by depth.
    device().setRenderState(gfx::D3DRS_STENCILENABLE, 1);
    device().setRenderState(gfx::D3DRS_STENCILREF, 1);
    device().setRenderState(gfx::D3DRS_STENCILPASS, gfx::D3DSTENCILOP_REPLACE);
    device().setRenderState(gfx::D3DRS_ZENABLE, gfx::D3DZB_FALSE);
    ASSERT_TRUE(device().drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, left, sizeof(ScreenVertex)));
    device().setRenderState(gfx::D3DRS_STENCILPASS, gfx::D3DSTENCILOP_KEEP);
    // The second draw passes only where the stencil is not 1, so the right half turns red and the
    // left keeps its grey.
    device().setRenderState(gfx::D3DRS_STENCILFUNC, gfx::D3DCMP_NOTEQUAL);
    ASSERT_TRUE(device().drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, all, sizeof(ScreenVertex)));
    EXPECT_TRUE(pixelNear(pixel(4, 16), kGrey, 2));
    EXPECT_TRUE(pixelNear(pixel(28, 16), kRed, 2));
}

struct CullCase {
    unsigned cullMode;
    bool clockwise;
    bool drawn;
};

class CullModes : public DrawTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CullModes, RemoveTheNamedWinding)
{
    const CullCase& c = GetParam();
    device().setRenderState(gfx::D3DRS_CULLMODE, c.cullMode);
    ASSERT_TRUE(drawCornerTriangle(c.clockwise));
    // The triangle covers the top-left corner and never the bottom-right one.
    EXPECT_TRUE(pixelNear(pixel(2, 2), c.drawn ? kRed : kGrey, 2));
    EXPECT_TRUE(pixelNear(pixel(29, 29), kGrey, 2));
}

// CCW culling removes anticlockwise triangles and CW culling removes clockwise ones; NONE draws
// either winding.
INSTANTIATE_TEST_SUITE_P(Windings, CullModes,
                         ::testing::Values(CullCase{gfx::D3DCULL_CCW, true, true}, CullCase{gfx::D3DCULL_CCW, false, false},
                                           CullCase{gfx::D3DCULL_CW, true, false}, CullCase{gfx::D3DCULL_CW, false, true},
                                           CullCase{gfx::D3DCULL_NONE, false, true}));

} // namespace
