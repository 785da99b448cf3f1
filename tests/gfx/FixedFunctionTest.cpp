/*
 * Checks the device's fixed-function emulation by drawing on a fresh 16 x 16 target cleared to
 * grey and reading the centre pixel back. It covers blend, write-mask, alpha and depth states,
 * lighting with no lights, the world/view chain, texture stage states across screen-space and
 * transformed vertices, occlusion queries and the state tables. The remaining suites check FVF
 * stride arithmetic, how vertex declaration elements bind to locations, and the bounds of buffer
 * locks.
 */
#include "HeadlessGl.h"
#include "PixelChecks.h"

#include "gfx/D3DConstants.h"
#include "gfx/OcclusionQuery.h"
#include "gfx/RenderStates.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using orval::test::HeadlessGl;
using orval::test::pixelNear;

constexpr int kSize = 16;
constexpr std::uint32_t kGrey = 0xff808080;

struct ScreenVertex {
    float x, y, z, rhw;
    std::uint32_t colour;
};

struct ClipVertex {
    float x, y, z;
};

class FixedFunctionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.ok()) << gl.error();
        device().clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kGrey, 1.0f, 0);
    }
    // Every GL call the device made along the way was valid.
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }
    gfx::Device& device() { return gl.device(); }
    // Pretransformed vertices given in pixels from (0,0) to (16,16), so the two-triangle strip
    // covers every pixel at depth z. Returns false if either the FVF or the draw is refused.
    bool drawScreenQuad(std::uint32_t colour, float z = 0.5f)
    {
        const float s = float(kSize);
        const ScreenVertex quad[] = {{0, 0, z, 1, colour}, {s, 0, z, 1, colour}, {0, s, z, 1, colour}, {s, s, z, 1, colour}};
        return device().setFvf(gfx::D3DFVF_XYZRHW | gfx::D3DFVF_DIFFUSE) &&
               device().drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex));
    }
    std::uint32_t centre()
    {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device().readBackBuffer(pixels));
        // Pixel (8,8), which is element 8 * 16 + 8 = 136 of the row-major readback.
        return pixels.at(std::size_t(kSize / 2) * kSize + kSize / 2);
    }

    // Each test, including each parameter value, gets a new fixture and therefore a new device, so
    // states set by one case never reach the next.
    HeadlessGl gl{kSize, kSize};
};

// states are (render state number, value) pairs, applied in order before the quad is drawn in the
// drawn colour. expected is the centre pixel, within 2 per channel.
struct BlendCase {
    const char* name;
    std::vector<std::pair<unsigned, std::uint32_t>> states;
    std::uint32_t drawn;
    std::uint32_t expected;
};

class BlendStates : public FixedFunctionTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendStates, CombineTheQuadWithTheGreyBackground)
{
    for (const auto& [state, value] : GetParam().states)
        device().setRenderState(state, value);
    ASSERT_TRUE(drawScreenQuad(GetParam().drawn));
    EXPECT_TRUE(pixelNear(centre(), GetParam().expected, 2)) << std::hex << centre();
}

using namespace gfx;

INSTANTIATE_TEST_SUITE_P(
    States, BlendStates,
    ::testing::Values(
        BlendCase{"opaque", {}, 0xff00ff00, 0xff00ff00},
        BlendCase{"alpha_blend",
                  {{D3DRS_ALPHABLENDENABLE, 1}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}},
                  0x80ffffff, 0xc0bfbfbf},
        BlendCase{"additive",
                  {{D3DRS_ALPHABLENDENABLE, 1}, {D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_DESTBLEND, D3DBLEND_ONE}},
                  0xff200000, 0xffa08080},
        BlendCase{"red_writes_only", {{D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED}}, 0x00ff0000, 0xffff8080},
        BlendCase{"alpha_test_fails",
                  {{D3DRS_ALPHATESTENABLE, 1}, {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL}, {D3DRS_ALPHAREF, 0x81}},
                  0x80ff0000, kGrey},
        BlendCase{"alpha_test_passes",
                  {{D3DRS_ALPHATESTENABLE, 1}, {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL}, {D3DRS_ALPHAREF, 0x80}},
                  0x80ff0000, 0x80ff0000},
        BlendCase{"depth_greater_rejects_nearer", {{D3DRS_ZFUNC, D3DCMP_GREATER}}, 0xffff0000, kGrey}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

TEST_F(FixedFunctionTest, DepthFromAnEarlierDrawHidesLaterFartherDraws)
{
    // The blue quad at 0.2 writes depth, and the red one at 0.6 then fails the depth test wherever
    // blue was drawn.
    ASSERT_TRUE(drawScreenQuad(0xff0000ff, 0.2f));
    ASSERT_TRUE(drawScreenQuad(0xffff0000, 0.6f));
    EXPECT_TRUE(pixelNear(centre(), 0xff0000ff, 2));
    // With the depth test off, the same farther red quad overwrites the blue.
    device().setRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    ASSERT_TRUE(drawScreenQuad(0xffff0000, 0.6f));
    EXPECT_TRUE(pixelNear(centre(), 0xffff0000, 2));
}

TEST_F(FixedFunctionTest, LightingWithoutLightsGivesEmissivePlusAmbient)
{
    gfx::Material material;
    material.ambient = {1.0f, 0.5f, 0.0f, 1.0f};
    material.emissive = {0.0f, 0.0f, 0.25f, 1.0f};
    material.diffuse = {1, 1, 1, 1};
    device().setMaterial(material);
    // The result is emissive plus material ambient times global ambient, where 0x80 is about 0.5.
    // Red is 0 + 1 * 0.5, green 0 + 0.5 * 0.5 and blue 0.25 + 0, giving 0x80, 0x40, 0x40 and so
    // 0xff804040; the diffuse term adds nothing with no lights.
    device().setRenderState(D3DRS_AMBIENT, 0xff808080);
    // No transforms are set, so the test expects these positions to act as clip coordinates, with
    // the triangle covering the whole target.
    const ClipVertex cover[] = {{-1, 1, 0.5f}, {3, 1, 0.5f}, {-1, -3, 0.5f}};
    ASSERT_TRUE(device().setFvf(D3DFVF_XYZ));
    ASSERT_TRUE(device().drawPrimitiveUp(D3DPT_TRIANGLELIST, 1, cover, sizeof(ClipVertex)));
    EXPECT_TRUE(pixelNear(centre(), 0xff804040, 2)) << std::hex << centre();
}

TEST_F(FixedFunctionTest, WorldViewProjectionTransformsPlaceTheTriangle)
{
    device().setRenderState(D3DRS_LIGHTING, 0);
    device().setRenderState(D3DRS_TEXTUREFACTOR, 0xff00ffff);
    // Stage 0 outputs the texture factor alone, so with lighting off the drawn colour is exactly
    // 0xff00ffff.
    device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device().setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    // The triangle sits off screen until the world transform brings it back.
    const ClipVertex cover[] = {{9, 1, 0.5f}, {13, 1, 0.5f}, {9, -3, 0.5f}};
    device().setTransform(D3DTS_WORLD, math::matrixTranslation(-5, 0, 0));
    // World and view each shift x by -5, so x from 9 to 13 becomes -1 to 3, which is the covering
    // triangle used in the lighting test.
    device().setTransform(D3DTS_VIEW, math::matrixTranslation(-5, 0, 0));
    ASSERT_TRUE(device().setFvf(D3DFVF_XYZ));
    ASSERT_TRUE(device().drawPrimitiveUp(D3DPT_TRIANGLELIST, 1, cover, sizeof(ClipVertex)));
    EXPECT_TRUE(pixelNear(centre(), 0xff00ffff, 2)) << std::hex << centre();
    EXPECT_EQ(device().transform(D3DTS_WORLD), math::matrixTranslation(-5, 0, 0));
}

// Screen and transformed vertices draw with different built-in programs; states set between draws
// must reach whichever one the next draw uses.
TEST_F(FixedFunctionTest, StageStatesFollowDrawsAcrossScreenAndTransformedVertices)
{
    device().setRenderState(D3DRS_LIGHTING, 0);
    device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device().setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    const ClipVertex cover[] = {{-1, 1, 0.5f}, {3, 1, 0.5f}, {-1, -3, 0.5f}};
    const std::uint32_t factors[] = {0xff00ffff, 0xffff0000, 0xff0000ff, 0xffffff00};
    for (std::size_t i = 0; i < std::size(factors); ++i) {
        device().setRenderState(D3DRS_TEXTUREFACTOR, factors[i]);
        // Even indices draw clip-space triangles and odd ones draw screen quads, so every step
        // switches built-in program. The quad's own black is ignored because stage 0 selects the
        // factor.
        const bool screen = i % 2 == 1;
        if (screen) {
            ASSERT_TRUE(drawScreenQuad(0xff000000));
        } else {
            ASSERT_TRUE(device().setFvf(D3DFVF_XYZ));
            ASSERT_TRUE(device().drawPrimitiveUp(D3DPT_TRIANGLELIST, 1, cover, sizeof(ClipVertex)));
        }
        EXPECT_TRUE(pixelNear(centre(), factors[i], 2)) << "draw " << i << ": " << std::hex << centre();
    }
}

TEST_F(FixedFunctionTest, OcclusionQueryCountsTheVisibleSamples)
{
    gfx::OcclusionQuery query;
    // Every pixel of the 16 x 16 target passes against the cleared depth 1.0, so the count is 256,
    // one sample per pixel.
    query.issueBegin();
    ASSERT_TRUE(drawScreenQuad(0xffffffff, 0.5f));
    query.issueEnd();
    std::uint32_t samples = 0;
    ASSERT_TRUE(query.result(samples, true));
    EXPECT_EQ(samples, std::uint32_t(kSize * kSize));
    // Behind what is there now: nothing passes.
    query.issueBegin();
    // At 0.9 the quad lies behind the 0.5 depth the first quad wrote, so no sample passes.
    ASSERT_TRUE(drawScreenQuad(0xffffffff, 0.9f));
    query.issueEnd();
    ASSERT_TRUE(query.result(samples, true));
    EXPECT_EQ(samples, 0u);
}

TEST_F(FixedFunctionTest, StatesAreRememberedByTheirDirect3DNumbers)
{
    // Float states are held as the raw bits of the float, so floatBits and bitsFloat round-trip
    // 12.5 exactly.
    device().setRenderState(D3DRS_FOGSTART, gfx::floatBits(12.5f));
    EXPECT_EQ(gfx::bitsFloat(device().renderState(D3DRS_FOGSTART)), 12.5f);
    // States never set read back as the Direct3D defaults: cull CCW, lighting on, stage 0
    // modulating and stage 1 disabled.
    EXPECT_EQ(device().renderState(D3DRS_CULLMODE), D3DCULL_CCW);
    EXPECT_EQ(device().renderState(D3DRS_LIGHTING), 1u);
    device().setSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    EXPECT_EQ(device().samplerState(1, D3DSAMP_ADDRESSU), D3DTADDRESS_CLAMP);
    EXPECT_EQ(device().textureStageState(0, D3DTSS_COLOROP), D3DTOP_MODULATE);
    EXPECT_EQ(device().textureStageState(1, D3DTSS_COLOROP), D3DTOP_DISABLE);
    // Out of range numbers are ignored.
    device().setRenderState(5000, 1);
    EXPECT_EQ(device().renderState(5000), 0u);
}

struct FvfCase {
    unsigned fvf;
    unsigned stride;
};

class FvfStrides : public ::testing::TestWithParam<FvfCase> {};

TEST_P(FvfStrides, MatchTheDirect3DLayout)
{
    EXPECT_EQ(gfx::VertexDeclaration::fvfStride(GetParam().fvf), GetParam().stride);
}

// Worked sizes: XYZRHW 16 + DIFFUSE 4 + TEX1 8 = 28. XYZ 12 + NORMAL 12 + TEX1 8 = 32. XYZ 12 +
// set 0 of two floats (8) + set 1 widened to three floats (12) = 32. XYZ 12 + diffuse, specular
// and point size at 4 bytes each = 24. The raw code in the last case must give 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, FvfStrides,
    ::testing::Values(FvfCase{D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28}, FvfCase{D3DFVF_XYZ, 12},
                      FvfCase{D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32},
                      FvfCase{D3DFVF_XYZB4 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL | D3DFVF_TEX1, 52},
                      FvfCase{D3DFVF_XYZ | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(1), 32},
                      FvfCase{D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_PSIZE, 24},
                      FvfCase{0x0e | 0x4000, 0}));

TEST(VertexDeclaration, ElementsBindBySemantic)
{
    std::string error;
    const std::vector<gfx::VertexElement> elements = {
        {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},  {0, 12, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0},
        {0, 24, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0}, {0, 32, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_TANGENT, 0},
        {1, 0, D3DDECLTYPE_UBYTE4, 0, D3DDECLUSAGE_BLENDINDICES, 0}, {0, 44, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 2},
        {0, 52, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_BINORMAL, 0}};
    // Seven elements on two streams yield six attributes, whose locations the test expects in
    // exactly the order 0, 1, 2, 3, 5, 8.
    const auto declaration = gfx::VertexDeclaration::fromElements(elements, error);
    ASSERT_TRUE(declaration) << error;
    std::vector<GLuint> locations;
    for (const gfx::VertexAttribute& attribute : declaration->attributes())
        locations.push_back(attribute.location);
    EXPECT_EQ(locations, (std::vector<GLuint>{0, 1, 2, 3, 5, 8}));
    EXPECT_FALSE(declaration->pretransformed());
    // An unknown type code and a stream index of 7 are each expected to make fromElements fail.
    EXPECT_FALSE(gfx::VertexDeclaration::fromElements({{0, 0, 99, 0, D3DDECLUSAGE_POSITION, 0}}, error));
    EXPECT_FALSE(gfx::VertexDeclaration::fromElements({{7, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0}}, error));
}

TEST(Buffers, LocksStayInsideTheBuffer)
{
    HeadlessGl gl(8, 8);
    ASSERT_TRUE(gl.ok()) << gl.error();
    std::string error;
    const auto buffer = gfx::VertexBuffer::create(16, 0, D3DFVF_XYZ, error);
    ASSERT_TRUE(buffer) << error;
    // lock takes the offset first, then the size. 8 + 16 runs past the 16-byte buffer and offset
    // 17 starts past it, so both are refused.
    EXPECT_EQ(buffer->lock(8, 16, 0), nullptr);
    EXPECT_EQ(buffer->lock(17, 0, 0), nullptr);
    // Size 0 locks from offset 8 to the end, so bytes[7] is buffer byte 15, as the contents check
    // after unlock shows.
    auto* bytes = static_cast<std::uint8_t*>(buffer->lock(8, 0, 0));
    ASSERT_NE(bytes, nullptr);
    bytes[7] = 42;
    EXPECT_EQ(buffer->lock(0, 0, 0), nullptr); // already locked
    buffer->unlock();
    EXPECT_EQ(buffer->contents()[15], 42);
    // Five bytes from offset 12 would end at byte 17, one past the buffer.
    EXPECT_FALSE(buffer->write(12, "12345", 5));
    EXPECT_EQ(gfx::VertexBuffer::create(0, 0, D3DFVF_XYZ, error), nullptr);
    // An index buffer needs an index format, so a colour format is refused.
    EXPECT_EQ(gfx::IndexBuffer::create(16, 0, D3DFMT_A8R8G8B8, error), nullptr);
}

} // namespace
