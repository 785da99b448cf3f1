/*
 * Exercises gfx::Effect end to end on a hidden GL window. Effect text with VERTEX and FRAGMENT
 * sections and technique blocks is loaded, parameters are set through handles looked up by name,
 * and draws run between begin/beginPass and endPass/end. Each EffectTest case starts from a fresh
 * 32 x 32 target cleared to grey, with the flat effect loaded and a one-triangle vertex and index
 * buffer ready. It then reads pixels back to check where, and in what colour, things landed. The
 * parameterised suite feeds broken effect files through loadFromFile and checks that the error
 * names both the file and the reason.
 */
#include "HeadlessGl.h"
#include "PixelChecks.h"
#include "TempFile.h"

#include "gfx/D3DConstants.h"
#include "gfx/Effect.h"

#include <gtest/gtest.h>

namespace {

using orval::test::HeadlessGl;
using orval::test::pixelNear;
using orval::test::TempFile;

constexpr int kSize = 32;
// Clear colour in the 0xAARRGGBB layout the pixel checks use; expected colours such as 0xffff0000
// for tint (1,0,0,1) follow the same layout.
constexpr std::uint32_t kGrey = 0xff808080;

// vsMain multiplies by offsets[1] only, so SetUp's translation in offsets[0] must never reach the
// screen. psMain switches between palette[1] and tint on pick, which lets one shader check matrix,
// vector, array and float uploads.
const char* const kFlatEffect = R"(
uniform mat4 matWorldViewProj;
uniform vec4 tint;
uniform vec4 palette[2];
uniform mat4 offsets[2];
uniform float pick;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
void vsMain() { gl_Position = matWorldViewProj * (offsets[1] * vec4(inPos, 1.0)); }
#endif

#ifdef FRAGMENT
out vec4 outColor;
void psMain() { outColor = pick > 0.5 ? palette[1] : tint; }
#endif

technique Main {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; }
}
technique Culled {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = CW; ZEnable = false; }
}
technique AlphaTested {
    pass P0 {
        VertexShader = vsMain; PixelShader = psMain;
        AlphaTestEnable = true; AlphaFunc = Greater; AlphaRef = 0x80;
    }
}
)";

// Matches D3DFVF_XYZ: three floats, 12 bytes, the stride drawTriangle passes.
struct Position {
    float x, y, z;
};

class EffectTest : public ::testing::Test {
protected:
    // One triangle over the whole target, drawn with the effect's first pass.
    void drawCovering(gfx::Effect& sampling)
    {
        // These are (x, y, z, w) clip positions of 16 bytes each. (-1,1), (3,1) and (-1,-3) span a
        // triangle whose inside holds the whole [-1,1] square, so every pixel is drawn. Only pass
        // 0 runs, whatever pass count begin reports.
        const float cover[] = {-1, 1, 0.5f, 1, 3, 1, 0.5f, 1, -1, -3, 0.5f, 1};
        ASSERT_TRUE(device().setFvf(gfx::D3DFVF_XYZW));
        int passes = 0;
        ASSERT_TRUE(sampling.begin(passes));
        ASSERT_TRUE(sampling.beginPass(0));
        ASSERT_TRUE(device().drawPrimitiveUp(gfx::D3DPT_TRIANGLELIST, 1, cover, 16));
        sampling.endPass();
        sampling.end();
    }

    void SetUp() override
    {
        ASSERT_TRUE(gl.ok()) << gl.error();
        device().clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kGrey, 1.0f, 0);
        std::string error;
        effect = gfx::Effect::loadFromText(device(), kFlatEffect, "flat.fx", error);
        ASSERT_TRUE(effect) << error;
        effect->setMatrix(effect->parameterByName("matWorldViewProj"), math::matrixIdentity());
        // offsets[0] is a large translation that vsMain never reads. If the array upload were off
        // by one element, the triangle would leave the screen and the first test would fail.
        const math::Matrix offsets[2] = {math::matrixTranslation(5, 5, 0), math::matrixIdentity()};
        effect->setMatrixArray(effect->parameterByName("offsets"), offsets, 2);
        effect->setVector(effect->parameterByName("tint"), {1, 0, 0, 1});
        // Clockwise on screen: top-left, top-right, bottom-left corners.
        const Position corners[] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}};
        const std::uint16_t indices[] = {0, 1, 2};
        std::string bufferError;
        // Both creates report into bufferError, so a failure from either one is printed by the
        // assertion below.
        vertices = gfx::VertexBuffer::create(sizeof corners, 0, gfx::D3DFVF_XYZ, bufferError);
        indexBuffer = gfx::IndexBuffer::create(sizeof indices, 0, gfx::D3DFMT_INDEX16, bufferError);
        ASSERT_TRUE(vertices && indexBuffer) << bufferError;
        vertices->write(0, corners, sizeof corners);
        indexBuffer->write(0, indices, sizeof indices);
    }
    // Every GL call the device made along the way was valid.
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }
    gfx::Device& device() { return gl.device(); }
    // Draws the corner triangle once with each pass of the current technique.
    void drawTriangle()
    {
        ASSERT_TRUE(device().setFvf(gfx::D3DFVF_XYZ));
        device().setStreamSource(0, vertices.get(), 0, sizeof(Position));
        device().setIndices(indexBuffer.get());
        int passes = 0;
        // begin uses the technique setTechnique last chose, and that choice carries across
        // begin/end calls, as the alpha test relies on when it draws twice.
        ASSERT_TRUE(effect->begin(passes));
        // Indices 0, 1, 2 make one triangle, and each pass redraws it, so a multi-pass technique
        // would paint it once per pass.
        for (int pass = 0; pass < passes; ++pass) {
            ASSERT_TRUE(effect->beginPass(pass));
            EXPECT_TRUE(device().drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1));
            effect->endPass();
        }
        effect->end();
    }
    std::uint32_t pixel(int x, int y)
    {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device().readBackBuffer(pixels));
        // The whole back buffer is read on each call and indexed row-major, for example (29, 29)
        // is element 29 * 32 + 29 = 957. The first test expects row 0 to be the top of the screen.
        return pixels.at(std::size_t(y) * kSize + std::size_t(x));
    }

    // Declared before the effect and buffers, so it is constructed first and destroyed last, and
    // they are released while the device still exists.
    HeadlessGl gl{kSize, kSize};
    std::unique_ptr<gfx::Effect> effect;
    std::unique_ptr<gfx::VertexBuffer> vertices;
    std::unique_ptr<gfx::IndexBuffer> indexBuffer;
};

TEST_F(EffectTest, TriangleLandsInTheTopLeftWithDirect3DOrientation)
{
    drawTriangle();
    // The corners (-1,1), (1,1), (-1,-1) cover the pixels above the diagonal from top-right to
    // bottom-left. (2,2), (26,2) and (2,26) lie inside it, while (29,29) lies below it and keeps
    // the clear colour; a flipped y would put the red half at the bottom.
    EXPECT_TRUE(pixelNear(pixel(2, 2), 0xffff0000, 2));
    EXPECT_TRUE(pixelNear(pixel(26, 2), 0xffff0000, 2));
    EXPECT_TRUE(pixelNear(pixel(2, 26), 0xffff0000, 2));
    EXPECT_TRUE(pixelNear(pixel(29, 29), kGrey, 2));
}

TEST_F(EffectTest, PassStatesApplyDuringThePassAndAreRestoredAtEnd)
{
    // Set to a value of the test's own, so the later check proves that the pass's ZEnable = false
    // was undone, not merely that a default came back.
    device().setRenderState(gfx::D3DRS_ZENABLE, gfx::D3DZB_TRUE);
    ASSERT_TRUE(effect->setTechnique(effect->techniqueByName("Culled")));
    drawTriangle();
    // The pass culls clockwise faces, so the clockwise triangle is gone.
    EXPECT_TRUE(pixelNear(pixel(2, 2), kGrey, 2));
    // After end the CW cull from the pass is gone and the state reads CCW again.
    EXPECT_EQ(device().renderState(gfx::D3DRS_CULLMODE), gfx::D3DCULL_CCW);
    EXPECT_EQ(device().renderState(gfx::D3DRS_ZENABLE), gfx::D3DZB_TRUE);
}

TEST_F(EffectTest, AlphaTestOfAPassDiscardsFragmentsBelowTheReference)
{
    ASSERT_TRUE(effect->setTechnique(effect->techniqueByName("AlphaTested")));
    // AlphaRef 0x80 is 128 and the function is Greater. Alpha 0.25 gives about 64, which fails, so
    // the grey stays.
    effect->setVector(effect->parameterByName("tint"), {0, 0, 1, 0.25f});
    drawTriangle();
    EXPECT_TRUE(pixelNear(pixel(2, 2), kGrey, 2));
    // Alpha 0.75 gives about 191 (0xbf) > 128, so the fragment is written. With no blending the
    // stored alpha is 0xbf as well, hence 0xbf0000ff.
    effect->setVector(effect->parameterByName("tint"), {0, 0, 1, 0.75f});
    drawTriangle();
    EXPECT_TRUE(pixelNear(pixel(2, 2), 0xbf0000ff, 2));
    // The pass turned the alpha test on; end must turn it off again.
    EXPECT_EQ(device().renderState(gfx::D3DRS_ALPHATESTENABLE), 0u);
}

TEST_F(EffectTest, ArraysAndFloatsReachTheShaderAndCommitSendsChangesBetweenDraws)
{
    const math::Vec4 palette[2] = {{0, 1, 0, 1}, {0, 0, 1, 1}};
    // pick > 0.5 selects palette[1], which is blue, so the first draw checks both the array
    // element and the float.
    effect->setVectorArray(effect->parameterByName("palette"), palette, 2);
    effect->setFloat(effect->parameterByName("pick"), 1.0f);
    ASSERT_TRUE(device().setFvf(gfx::D3DFVF_XYZ));
    device().setStreamSource(0, vertices.get(), 0, sizeof(Position));
    device().setIndices(indexBuffer.get());
    int passes = 0;
    ASSERT_TRUE(effect->begin(passes));
    ASSERT_TRUE(effect->beginPass(0));
    ASSERT_TRUE(device().drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1));
    EXPECT_TRUE(pixelNear(pixel(2, 2), 0xff0000ff, 2));
    // Moved down and right by the first offset: the second draw only shows after a commit.
    const math::Matrix offsets[2] = {math::matrixIdentity(), math::matrixTranslation(1, -1, 0)};
    // vsMain uses offsets[1]. A translation by (1,-1) clip units is 16 pixels right and 16 down,
    // moving the corners to (0,0), (2,0), (0,-2); pixel (29,29), at about (0.84,-0.84), falls
    // inside the moved triangle.
    effect->setMatrixArray(effect->parameterByName("offsets"), offsets, 2);
    // pick 0 switches psMain back to tint, which is red from SetUp, so the moved triangle must
    // come out red once the changes are committed inside the still-open pass.
    effect->setFloat(effect->parameterByName("pick"), 0.0f);
    effect->commitChanges();
    ASSERT_TRUE(device().drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1));
    effect->endPass();
    effect->end();
    // (2,2) keeps the blue of the first draw, because the moved triangle covers no x below 0.
    EXPECT_TRUE(pixelNear(pixel(2, 2), 0xff0000ff, 2));
    EXPECT_TRUE(pixelNear(pixel(29, 29), 0xffff0000, 2));
}

TEST_F(EffectTest, UndeclaredParametersGiveNullHandlesThatAreHarmlessToSet)
{
    // fogColor is not declared in the flat effect, so the lookup gives a null handle.
    const gfx::EffectHandle missing = effect->parameterByName("fogColor");
    EXPECT_TRUE(missing.isNull());
    // Every setter is expected to accept the null handle, including the null array with a count of
    // 3, and TearDown then confirms that no GL error was raised.
    effect->setVector(missing, {1, 2, 3, 4});
    effect->setMatrix(missing, math::matrixIdentity());
    effect->setTexture(missing, nullptr);
    effect->setFloatArray(missing, nullptr, 3);
    EXPECT_FALSE(effect->parameterByName("tint").isNull());
    EXPECT_TRUE(effect->techniqueByName("Nothing").isNull());
    // Selecting a null technique is refused with false.
    EXPECT_FALSE(effect->setTechnique(effect->techniqueByName("Nothing")));
}

// Declares #version itself and takes the vertex colour at location 6. The pass sets CullMode None,
// so the strip's winding does not matter.
const char* const kScreenEffect = R"(
#version 330 core
uniform mat4 matWorldViewProj;
uniform vec4 tint;
#ifdef VERTEX
layout(location = 0) in vec4 inPos;
layout(location = 6) in vec4 inColour;
out vec4 colour;
void vsMain() { gl_Position = matWorldViewProj * inPos; colour = inColour; }
#endif
#ifdef FRAGMENT
in vec4 colour;
out vec4 result;
void psMain() { result = colour * tint; }
#endif
technique Screen { pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = None; } }
)";

struct ScreenVertex {
    float x, y, z, rhw;
    std::uint32_t colour;
};

TEST_F(EffectTest, PretransformedVerticesKeepTheirScreenPositionUnderAnEffect)
{
    std::string error;
    const auto screen = gfx::Effect::loadFromText(device(), kScreenEffect, "screen.fx", error);
    ASSERT_TRUE(screen) << error;
    // A matrix that would throw every vertex off screen if it were applied.
    screen->setMatrix(screen->parameterByName("matWorldViewProj"), math::matrixTranslation(100, 100, 0));
    // The white vertex colour times tint (1,1,0,1) gives yellow, 0xffff00 with full alpha.
    screen->setVector(screen->parameterByName("tint"), {1, 1, 0, 1});
    // Screen x runs from 16 to 32 over the full height, which is the right half of the 32 x 32
    // target. (20,5) and (31,31) lie inside it and (10,5) does not.
    const ScreenVertex rightHalf[] = {{16, 0, 0, 1, 0xffffffff}, {32, 0, 0, 1, 0xffffffff},
                                      {16, 32, 0, 1, 0xffffffff}, {32, 32, 0, 1, 0xffffffff}};
    ASSERT_TRUE(device().setFvf(gfx::D3DFVF_XYZRHW | gfx::D3DFVF_DIFFUSE));
    int passes = 0;
    ASSERT_TRUE(screen->begin(passes));
    ASSERT_TRUE(screen->beginPass(0));
    // Four vertices drawn as a strip give two triangles.
    ASSERT_TRUE(device().drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, rightHalf, sizeof(ScreenVertex)));
    screen->endPass();
    screen->end();
    EXPECT_TRUE(pixelNear(pixel(20, 5), 0xffffff00, 2));
    EXPECT_TRUE(pixelNear(pixel(31, 31), 0xffffff00, 2));
    EXPECT_TRUE(pixelNear(pixel(10, 5), kGrey, 2));
}

// Samples the 2D map at (0.25, 0.25), the centre of the top-left texel of a 2 x 2 texture, samples
// the cube along -Z, and adds the two. The vertex shader passes positions straight through, so
// drawCovering's clip-space triangle needs no matrix.
const char* const kSamplingEffect = R"(
uniform sampler2D ColorMap;
uniform samplerCube skyTex;
#ifdef VERTEX
layout(location = 0) in vec4 inPos;
void vsMain() { gl_Position = inPos; }
#endif
#ifdef FRAGMENT
out vec4 outColor;
void psMain() { outColor = texture(ColorMap, vec2(0.25, 0.25)) + texture(skyTex, vec3(0.0, 0.0, -1.0)); }
#endif
technique T { pass P0 { VertexShader = vsMain; PixelShader = psMain; } }
)";

TEST_F(EffectTest, TextureParametersReachTheirSamplers)
{
    std::string error;
    const auto sampling = gfx::Effect::loadFromText(device(), kSamplingEffect, "sampling.fx", error);
    const auto flat = gfx::Texture::create(2, 2, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    const auto sky = gfx::CubeTexture::create(2, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(sampling && flat && sky) << error;
    // Top-left texel red in the 2D texture; the cube's -Z face blue, every other face green.
    const std::uint32_t texels[4] = {0xffff0000, 0, 0, 0};
    ASSERT_TRUE(flat->writeLevel(0, texels, sizeof texels));
    for (unsigned face = 0; face < 6; ++face) {
        const std::uint32_t colour = face == gfx::D3DCUBEMAP_FACE_NEGATIVE_Z ? 0xff0000ff : 0xff00ff00;
        const std::uint32_t faceTexels[4] = {colour, colour, colour, colour};
        ASSERT_TRUE(sky->writeFace(face, 0, faceTexels, sizeof faceTexels));
    }
    sampling->setTexture(sampling->parameterByName("ColorMap"), flat.get());
    sampling->setTexture(sampling->parameterByName("skyTex"), sky.get());
    drawCovering(*sampling);
    // Red from the 2D map plus blue from the -Z face gives magenta, 0xffff00ff; the alphas 1 + 1
    // clamp to 0xff.
    EXPECT_TRUE(pixelNear(pixel(16, 16), 0xffff00ff, 2)) << std::hex << pixel(16, 16);
}

// An effect outlives the level textures set on it. A texture destroyed while set must not be
// reached again, even when a new texture takes its memory (and its GL name).
TEST_F(EffectTest, DestroyedTextureIsNeverSampledAgain)
{
    std::string error;
    const auto sampling = gfx::Effect::loadFromText(device(), kSamplingEffect, "sampling.fx", error);
    ASSERT_TRUE(sampling) << error;
    auto freed = gfx::Texture::create(2, 2, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(freed) << error;
    sampling->setTexture(sampling->parameterByName("ColorMap"), freed.get());
    // Destroyed while still set on ColorMap; skyTex is never set in this test.
    freed.reset();
    // Created right after the release, so it may take over the freed texture's GL name.
    const auto successor = gfx::Texture::create(2, 2, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(successor) << error;
    const std::uint32_t red[4] = {0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000};
    ASSERT_TRUE(successor->writeLevel(0, red, sizeof red));
    drawCovering(*sampling);
    // Black with full alpha is what the test expects when neither sampler reaches a texture. Red
    // would mean that ColorMap still pointed at the old name, now owned by the successor.
    EXPECT_TRUE(pixelNear(pixel(16, 16), 0xff000000, 2)) << std::hex << pixel(16, 16);
}

// One broken-effect case. name doubles as the temp file's base name and the gtest case name, so it
// may only hold letters, digits and underscores.
struct BrokenEffect {
    const char* name;
    const char* text;
    const char* expected; // a part of the error text
};

class BrokenEffects : public ::testing::TestWithParam<BrokenEffect> {};

TEST_P(BrokenEffects, FailToLoadWithTheFileNameAndTheReason)
{
    // A device of its own, since this suite does not derive from EffectTest.
    HeadlessGl gl(8, 8);
    ASSERT_TRUE(gl.ok()) << gl.error();
    TempFile file(std::string(GetParam().name) + ".fx");
    file.write(GetParam().text);
    std::string error;
    EXPECT_EQ(gfx::Effect::loadFromFile(gl.device(), file.path(), error), nullptr);
    EXPECT_NE(error.find(file.path()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Declares a technique but no shader code, so vs and ps are never defined.
const char* const kPassOnly = "technique T { pass P { VertexShader = vs; PixelShader = ps; } }\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenEffects,
    ::testing::Values(
        BrokenEffect{"syntax", "#ifdef VERTEX\nvoid vs() { gl_Position = vec4(0.0) }\n#endif\n"
                               "#ifdef FRAGMENT\nout vec4 c;\nvoid ps() { c = vec4(1.0); }\n#endif\n"
                               "technique T { pass P { VertexShader = vs; PixelShader = ps; } }\n",
                     "vertex shader vs"},
        BrokenEffect{"missing_entry", kPassOnly, "vertex shader vs"},
        BrokenEffect{"no_technique", "void vs() {}\n", "no technique"},
        BrokenEffect{"unknown_state",
                     "technique T {\n pass P { VertexShader = vs; PixelShader = ps; Shininess = 3; } }\n",
                     "line 2: unknown pass state"},
        BrokenEffect{"unclosed", "technique T { pass P { VertexShader = vs; PixelShader = ps; }\n", "not closed"},
        BrokenEffect{"no_pixel_shader", "technique T { pass P { VertexShader = vs; } }\n", "PixelShader"}),
    [](const ::testing::TestParamInfo<BrokenEffect>& info) { return std::string(info.param.name); });

TEST(EffectFile, MissingFileFailsWithItsName)
{
    HeadlessGl gl(8, 8);
    ASSERT_TRUE(gl.ok()) << gl.error();
    std::string error;
    // The directory does not exist, so the load fails at opening the file, and the error must
    // still carry the path.
    EXPECT_EQ(gfx::Effect::loadFromFile(gl.device(), "/nonexistent/terrain.fx", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/terrain.fx"), std::string::npos);
}

} // namespace
