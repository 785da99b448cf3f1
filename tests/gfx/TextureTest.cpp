/*
 * Renders textures through the headless device and checks the results by reading pixels back with
 * a tolerance. Each test builds its input in one of two ways: it writes PNG or hand-built DDS
 * bytes to a TempFile and loads them with loadTexture, or it creates a texture directly and fills
 * it with writeLevel or lockRect. It then draws a full-screen quad or a point sprite, copies with
 * stretchRect, or reads the texture back. The fixture clears the 32-pixel back buffer to grey
 * before each test, so pixels that a draw misses still read 0xff808080. TearDown fails the test if
 * GL recorded an error. Parameterised suites repeat the load-failure and render-target checks over
 * lists of files and formats.
 */
#include "HeadlessGl.h"
#include "PixelChecks.h"
#include "TempFile.h"

#include "gfx/D3DConstants.h"
#include "gfx/NormalMap.h"
#include "gfx/TextureLoader.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace {

using orval::test::HeadlessGl;
using orval::test::pixelNear;
using orval::test::TempFile;

// Width and height of the back buffer; pixel (x, y) of a readback sits at index y * kSize + x.
constexpr int kSize = 32;

// Layout for D3DFVF_XYZRHW | D3DFVF_TEX1: a screen-space position that is already transformed,
// followed by one texture coordinate pair, giving a stride of 24 bytes.
struct TexturedVertex {
    float x, y, z, rhw;
    float u, v;
};

// A fresh HeadlessGl is built for each test because gtest creates a new fixture object per test.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.ok()) << gl.error();
        // The grey clear colour is the value tests compare against to show that a pixel was left
        // untouched.
        device().clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xff808080, 1.0f, 0);
    }
    // Every GL call the device made along the way was valid.
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }
    gfx::Device& device() { return gl.device(); }
    // Covers the back buffer with `texture`, texel centres sampled without filtering.
    void drawFullScreen(const gfx::Texture& texture)
    {
        // Corners run from (0, 0) to (32, 32) with u and v from 0 to 1, in triangle-strip order:
        // top-left, top-right, bottom-left, bottom-right.
        const float s = float(kSize);
        const TexturedVertex quad[] = {{0, 0, 0, 1, 0, 0}, {s, 0, 0, 1, 1, 0}, {0, s, 0, 1, 0, 1}, {s, s, 0, 1, 1, 1}};
        // Point filtering without mips samples only level 0 and picks one texel per pixel. A 2x2
        // texture therefore fills four solid 16x16 quadrants.
        device().setSamplerState(0, gfx::D3DSAMP_MINFILTER, gfx::D3DTEXF_POINT);
        device().setSamplerState(0, gfx::D3DSAMP_MAGFILTER, gfx::D3DTEXF_POINT);
        device().setSamplerState(0, gfx::D3DSAMP_MIPFILTER, gfx::D3DTEXF_NONE);
        device().setTexture(0, &texture);
        device().setTextureStageState(0, gfx::D3DTSS_COLOROP, gfx::D3DTOP_SELECTARG1);
        // A failing ASSERT here returns from this helper only, so the calling test keeps running
        // after it.
        ASSERT_TRUE(device().setFvf(gfx::D3DFVF_XYZRHW | gfx::D3DFVF_TEX1));
        ASSERT_TRUE(device().drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TexturedVertex)));
    }
    // On a failed read the expectation is recorded and the returned vector is empty.
    std::vector<std::uint32_t> backBuffer()
    {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device().readBackBuffer(pixels));
        return pixels;
    }

    // Constructed before SetUp runs, which is why SetUp can check gl.ok() first.
    HeadlessGl gl{kSize, kSize};
};

// Quadrants, row 0 at the top: red, green / blue, white.
const std::uint32_t kQuadrants[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff};

// Writes a 2x2 RGB PNG whose row stride is 6 bytes. Row 0 is red then green and row 1 is blue then
// white, matching kQuadrants.
void writeQuadrantPng(const std::string& path)
{
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 3, rgb, 6));
}

// A 2x2 image yields two levels, 2x2 and 1x1. Three-channel data loads as X8R8G8B8. The probes at
// 4 and 27 lie well inside each 16-pixel quadrant, away from the edges.
TEST_F(TextureTest, PngPixelsSampleBackWhereTheFilePutsThem)
{
    TempFile file("quadrants.png");
    writeQuadrantPng(file.path());
    std::string error;
    const std::unique_ptr<gfx::Texture> texture = gfx::loadTexture(file.path(), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->levelCount(), 2);
    EXPECT_EQ(texture->format(), gfx::D3DFMT_X8R8G8B8);
    drawFullScreen(*texture);
    const std::vector<std::uint32_t> pixels = backBuffer();
    // Index 4 * 32 + 4 = 132 is row 4, column 4, the top-left quadrant.
    EXPECT_TRUE(pixelNear(pixels[4 * kSize + 4], kQuadrants[0], 2));
    EXPECT_TRUE(pixelNear(pixels[4 * kSize + 27], kQuadrants[1], 2));
    EXPECT_TRUE(pixelNear(pixels[27 * kSize + 4], kQuadrants[2], 2));
    EXPECT_TRUE(pixelNear(pixels[27 * kSize + 27], kQuadrants[3], 2));
}

// Builds the 128-byte DDS preamble: the magic word, then the 124-byte header with height, width
// and mip count. A nonzero fourCC selects a compressed format. Zero instead writes 32-bit masks
// for A8R8G8B8, whose bytes lie in memory as B, G, R, A.
std::vector<std::uint8_t> ddsHeader(int width, int height, int levels, std::uint32_t fourCC)
{
    std::vector<std::uint8_t> bytes(128, 0);
    // Stores value little-endian at offset; offsets stay below 128 so no bounds check is needed.
    const auto put = [&bytes](std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + std::size_t(i)] = std::uint8_t(value >> (8 * i));
    };
    put(0, gfx::makeFourCC('D', 'D', 'S', ' '));
    put(4, 124);
    put(12, std::uint32_t(height));
    put(16, std::uint32_t(width));
    put(28, std::uint32_t(levels));
    put(76, 32);
    if (fourCC) {
        put(80, 0x4);
        put(84, fourCC);
    } else {
        put(80, 0x41);
        put(88, 32);
        put(92, 0xff0000);
        put(96, 0xff00);
        put(100, 0xff);
        put(104, 0xff000000u);
    }
    return bytes;
}

// One DXT1 block whose sixteen texels are all colour 0.
void appendDxt1Block(std::vector<std::uint8_t>& bytes, std::uint16_t rgb565)
{
    // A DXT1 block is two 565 colours followed by 32 bits of 2-bit indices. All-zero indices pick
    // colour 0 for every texel. Colour 1 is 0 here, so colour 0 is the larger value unless rgb565
    // is also 0.
    const std::uint8_t block[8] = {std::uint8_t(rgb565), std::uint8_t(rgb565 >> 8), 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), block, block + 8);
}

// Worked example: the pixel at x = 4 samples u = 4.5 / 32 ≈ 0.14. Shifted by 0.5 this becomes
// 0.64, which lies in texel column 1. So red becomes green, and blue becomes white in the lower
// half.
TEST_F(TextureTest, StageZeroTextureTransformMovesTheCoordinates)
{
    TempFile file("quadrants.png");
    writeQuadrantPng(file.path());
    std::string error;
    const std::unique_ptr<gfx::Texture> texture = gfx::loadTexture(file.path(), error);
    ASSERT_TRUE(texture) << error;
    // Half a texture to the right: the translation of two-component coordinates sits in row 3.
    math::Matrix shift = math::matrixIdentity();
    shift.m[2][0] = 0.5f;
    device().setTransform(gfx::D3DTS_TEXTURE0, shift);
    // Without COUNT2 the stage-0 texture matrix is not applied, and the expected colours would
    // stay as in the unshifted test.
    device().setTextureStageState(0, gfx::D3DTSS_TEXTURETRANSFORMFLAGS, gfx::D3DTTFF_COUNT2);
    drawFullScreen(*texture);
    const std::vector<std::uint32_t> pixels = backBuffer();
    EXPECT_TRUE(pixelNear(pixels[4 * kSize + 4], kQuadrants[1], 2));
    EXPECT_TRUE(pixelNear(pixels[27 * kSize + 4], kQuadrants[3], 2));
}

// Same layout as TexturedVertex; a point sprite generates its own coordinates across the texture
// instead of using u and v.
struct PointVertex {
    float x, y, z, rhw;
    float u, v;
};

TEST_F(TextureTest, PointSpritesTakeTheirSizeFromTheStateAndSpanTheTexture)
{
    std::string error;
    // The arguments are width, height, level count, usage and format; level count 1 gives only
    // level 0.
    const auto texture = gfx::Texture::create(2, 2, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(texture) << error;
    // kQuadrants fills the 2x2 level in row-major order, 16 bytes in all.
    ASSERT_TRUE(texture->writeLevel(0, kQuadrants, sizeof kQuadrants));
    // The point-size state takes the bit pattern of the float, not a converted integer.
    device().setRenderState(gfx::D3DRS_POINTSIZE, gfx::floatBits(16.0f));
    device().setRenderState(gfx::D3DRS_POINTSPRITEENABLE, 1);
    device().setSamplerState(0, gfx::D3DSAMP_MINFILTER, gfx::D3DTEXF_POINT);
    device().setSamplerState(0, gfx::D3DSAMP_MAGFILTER, gfx::D3DTEXF_POINT);
    device().setSamplerState(0, gfx::D3DSAMP_MIPFILTER, gfx::D3DTEXF_NONE);
    device().setTexture(0, texture.get());
    device().setTextureStageState(0, gfx::D3DTSS_COLOROP, gfx::D3DTOP_SELECTARG1);
    // Centred at (16, 16); with size 16 the sprite covers 8 to 24 on both axes.
    const PointVertex point{16, 16, 0, 1, 0, 0};
    ASSERT_TRUE(device().setFvf(gfx::D3DFVF_XYZRHW | gfx::D3DFVF_TEX1));
    ASSERT_TRUE(device().drawPrimitiveUp(gfx::D3DPT_POINTLIST, 1, &point, sizeof point));
    const std::vector<std::uint32_t> pixels = backBuffer();
    // A 16-pixel sprite from (8, 8) to (24, 24), its texture upright.
    EXPECT_TRUE(pixelNear(pixels[10 * kSize + 10], kQuadrants[0], 2));
    EXPECT_TRUE(pixelNear(pixels[10 * kSize + 21], kQuadrants[1], 2));
    EXPECT_TRUE(pixelNear(pixels[21 * kSize + 10], kQuadrants[2], 2));
    EXPECT_TRUE(pixelNear(pixels[21 * kSize + 21], kQuadrants[3], 2));
    // Pixel (5, 5) lies outside the sprite, so it still holds the grey clear colour.
    EXPECT_TRUE(pixelNear(pixels[5 * kSize + 5], 0xff808080, 2));
}

TEST_F(TextureTest, Dxt1DdsDecodesOnTheDevice)
{
    // The D3DFMT_DXT1 value is also the fourCC code that the DDS format field carries.
    std::vector<std::uint8_t> dds = ddsHeader(4, 4, 1, gfx::D3DFMT_DXT1);
    appendDxt1Block(dds, 0x001f); // blue
    TempFile file("blue.dds");
    file.write(dds);
    std::string error;
    const std::unique_ptr<gfx::Texture> texture = gfx::loadTexture(file.path(), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->format(), gfx::D3DFMT_DXT1);
    drawFullScreen(*texture);
    // The centre pixel (16, 16) samples the single 4x4 block, so every texel there decodes to
    // blue.
    EXPECT_TRUE(pixelNear(backBuffer()[16 * kSize + 16], 0xff0000ff, 3));
}

TEST_F(TextureTest, UncompressedDdsKeepsItsMipLevels)
{
    // A 2x2 image with two levels needs 4 * 4 + 4 = 20 bytes of texel data after the header.
    std::vector<std::uint8_t> dds = ddsHeader(2, 2, 2, 0);
    for (int i = 0; i < 4; ++i)
        dds.insert(dds.end(), {0x00, 0x00, 0xff, 0xff}); // level 0: red (B, G, R, A)
    dds.insert(dds.end(), {0xff, 0x00, 0x00, 0xff});     // level 1: blue
    TempFile file("mips.dds");
    file.write(dds);
    std::string error;
    const std::unique_ptr<gfx::Texture> texture = gfx::loadTexture(file.path(), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->levelCount(), 2);
    std::vector<std::uint8_t> level;
    ASSERT_TRUE(texture->readLevel(1, level));
    // readLevel returns the raw bytes of level 1 in file order, B, G, R, A, so blue starts with
    // 0xff.
    EXPECT_EQ(level, (std::vector<std::uint8_t>{0xff, 0x00, 0x00, 0xff}));
}

// The name serves as the temporary file name and, with its dots replaced, as the gtest case name.
struct BadFile {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// Writes a valid PNG, reads it back and keeps only its first half. The source file is deleted when
// this function returns.
std::vector<std::uint8_t> truncatedPng()
{
    TempFile source("whole.png");
    writeQuadrantPng(source.path());
    std::ifstream in(source.path(), std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bytes.resize(bytes.size() / 2);
    return bytes;
}

std::vector<std::uint8_t> truncatedDds()
{
    // Level 0 alone of a 64x64 DXT5 texture needs 16 * 16 blocks * 16 bytes = 4096 bytes, far more
    // than the 100 bytes supplied.
    std::vector<std::uint8_t> dds = ddsHeader(64, 64, 7, gfx::D3DFMT_DXT5);
    dds.resize(dds.size() + 100);
    return dds;
}

std::vector<std::uint8_t> hugeDds()
{
    // Declares dimensions whose data size is far beyond what the file holds, followed by a single
    // 8-byte block.
    std::vector<std::uint8_t> dds = ddsHeader(0x7fffffff, 0x7fffffff, 1, gfx::D3DFMT_DXT1);
    appendDxt1Block(dds, 0);
    return dds;
}

std::vector<std::uint8_t> shortHeaderDds()
{
    std::vector<std::uint8_t> dds = ddsHeader(4, 4, 1, gfx::D3DFMT_DXT1);
    // Cuts the file to 60 bytes, less than the 128-byte header.
    dds.resize(60);
    return dds;
}

class BadImageFiles : public TextureTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadImageFiles, FailToLoadWithAReason)
{
    TempFile file(GetParam().name);
    file.write(GetParam().bytes);
    std::string error;
    EXPECT_EQ(gfx::loadTexture(file.path(), error), nullptr);
    // Each failure message must name the file that was loaded.
    EXPECT_NE(error.find(file.path()), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadImageFiles,
    ::testing::Values(BadFile{"empty.png", {}}, BadFile{"noise.png", {0x13, 0x37, 0x00, 0xff, 0x42, 0x42, 0x42}},
                      BadFile{"truncated.png", truncatedPng()}, BadFile{"truncated.dds", truncatedDds()},
                      BadFile{"huge.dds", hugeDds()}, BadFile{"short_header.dds", shortHeaderDds()},
                      BadFile{"unknown_format.dds", ddsHeader(4, 4, 1, gfx::makeFourCC('A', 'T', 'I', '2'))}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        // gtest case names allow only letters, digits and underscores, so "truncated.dds" becomes
        // "truncated_dds".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

TEST_F(TextureTest, MissingFileFails)
{
    std::string error;
    // The directory does not exist, so the open itself fails before any decoding starts.
    EXPECT_EQ(gfx::loadTexture("/nonexistent/stone.png", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/stone.png"), std::string::npos);
}

TEST_F(TextureTest, ImageBeyondTheDeviceLimitIsRejected)
{
    // One texel wider than the device allows; the PNG is a single row of grey in one channel.
    const int width = device().caps().maxTextureWidth + 1;
    std::vector<unsigned char> row(std::size_t(width), 0x80);
    TempFile file("wide.png");
    ASSERT_TRUE(stbi_write_png(file.path().c_str(), width, 1, 1, row.data(), width));
    std::string error;
    EXPECT_EQ(gfx::loadTexture(file.path(), error), nullptr);
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
}

TEST_F(TextureTest, RenderTargetWithItsOwnDepthThenStretchCopyToTheBackBuffer)
{
    std::string error;
    const auto target = gfx::Texture::create(16, 16, 1, gfx::D3DUSAGE_RENDERTARGET, gfx::D3DFMT_A8R8G8B8, error);
    const auto depth = gfx::Surface::createRenderbuffer(16, 16, gfx::D3DFMT_D24S8, error);
    ASSERT_TRUE(target && depth) << error;
    // These pointers are saved so that the back buffer and its depth can be put back after drawing
    // into the target.
    gfx::Surface* savedTarget = device().renderTarget();
    gfx::Surface* savedDepth = device().depthStencilSurface();
    ASSERT_TRUE(device().setRenderTarget(0, target->surfaceLevel(0))) << device().lastError();
    ASSERT_TRUE(device().setDepthStencilSurface(depth.get())) << device().lastError();
    // Setting a render target resets the viewport to that target's size: 16 here, then 32 once the
    // back buffer is restored.
    EXPECT_EQ(device().viewport().width, 16);
    device().clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xff00ff00, 1.0f, 0);
    ASSERT_TRUE(device().setRenderTarget(0, savedTarget));
    ASSERT_TRUE(device().setDepthStencilSurface(savedDepth));
    EXPECT_EQ(device().viewport().width, kSize);
    // Into the bottom-right quarter of the back buffer.
    const gfx::Rect quarter{16, 16, 32, 32};
    // A null source rectangle means the whole 16x16 target is copied.
    ASSERT_TRUE(device().stretchRect(*target->surfaceLevel(0), nullptr, *device().backBuffer(), &quarter,
                                     gfx::D3DTEXF_LINEAR));
    TempFile saved("target.bmp");
    ASSERT_TRUE(device().saveSurface(*target->surfaceLevel(0), saved.path(), gfx::ImageFileFormat::Bmp));
    int width = 0, height = 0, channels = 0;
    // Forcing three channels makes rgb[1] the green byte of the first pixel.
    unsigned char* rgb = stbi_load(saved.path().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(rgb[1], 0xff);
    stbi_image_free(rgb);
    const std::vector<std::uint32_t> pixels = backBuffer();
    // (20, 20) lies inside the copied quarter. (4, 4) and (20, 4) lie outside it and keep the
    // clear grey, which shows the copy stayed within its rectangle.
    EXPECT_TRUE(pixelNear(pixels[20 * kSize + 20], 0xff00ff00, 1));
    EXPECT_TRUE(pixelNear(pixels[4 * kSize + 4], 0xff808080, 1));
    EXPECT_TRUE(pixelNear(pixels[4 * kSize + 20], 0xff808080, 1));
}

TEST_F(TextureTest, StretchCopyScalesWithLinearFiltering)
{
    std::string error;
    // Stretching a 2x1 black-and-white target over the whole 32x32 buffer keeps black at the left
    // edge and white at the right.
    const auto small = gfx::Texture::create(2, 1, 1, gfx::D3DUSAGE_RENDERTARGET, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(small) << error;
    const std::uint32_t blackWhite[2] = {0xff000000, 0xffffffff};
    ASSERT_TRUE(small->writeLevel(0, blackWhite, sizeof blackWhite));
    ASSERT_TRUE(device().stretchRect(*small->surfaceLevel(0), nullptr, *device().backBuffer(), nullptr,
                                     gfx::D3DTEXF_LINEAR));
    const std::vector<std::uint32_t> pixels = backBuffer();
    EXPECT_TRUE(pixelNear(pixels[10 * kSize], 0xff000000, 1));
    EXPECT_TRUE(pixelNear(pixels[10 * kSize + 31], 0xffffffff, 1));
    // Channel 0 is blue; with black and white inputs every channel is equal. A value strictly
    // between 40 and 215 shows the pixels were blended rather than point-sampled.
    const int middle = orval::test::channel(pixels[10 * kSize + 16], 0);
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 215);
}

TEST_F(TextureTest, CopiesAndReadsStillWorkAfterTheirSurfacesAreDestroyed)
{
    std::string error;
    auto depthA = gfx::Surface::createRenderbuffer(8, 8, gfx::D3DFMT_D24S8, error);
    auto depthB = gfx::Surface::createRenderbuffer(8, 8, gfx::D3DFMT_D24S8, error);
    auto colour = gfx::Texture::create(8, 8, 1, gfx::D3DUSAGE_RENDERTARGET, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(depthA && depthB && colour) << error;
    // A depth-to-depth copy is accepted; a copy from depth into a colour target is refused.
    EXPECT_TRUE(device().stretchRect(*depthA, nullptr, *depthB, nullptr, gfx::D3DTEXF_POINT));
    EXPECT_FALSE(device().stretchRect(*depthA, nullptr, *colour->surfaceLevel(0), nullptr, gfx::D3DTEXF_POINT));
    depthA.reset();
    depthB.reset();
    colour.reset();
    // After all three surfaces are destroyed, clearing and reading the back buffer must still
    // work.
    device().clear(gfx::D3DCLEAR_TARGET, 0xff102030, 1.0f, 0);
    EXPECT_TRUE(pixelNear(backBuffer()[0], 0xff102030, 1));
}

class TargetFormats : public TextureTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(TargetFormats, CanBeRenderedToAndRead)
{
    std::string error;
    // Each parameter is a format value; only the red channel is checked after clearing to white.
    const auto target = gfx::Texture::create(8, 8, 1, gfx::D3DUSAGE_RENDERTARGET, GetParam(), error);
    ASSERT_TRUE(target) << error;
    ASSERT_TRUE(device().setRenderTarget(0, target->surfaceLevel(0))) << device().lastError();
    device().clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xffffffff, 1.0f, 0);
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(device().readSurface(*target->surfaceLevel(0), pixels));
    EXPECT_EQ(orval::test::channel(pixels[0], 16), 255);
}

INSTANTIATE_TEST_SUITE_P(ShadowAndGlowFormats, TargetFormats,
                         ::testing::Values(gfx::D3DFMT_A8R8G8B8, gfx::D3DFMT_R16F, gfx::D3DFMT_P8));

TEST_F(TextureTest, TexturesBeyondTheLimitsOrInUnknownFormatsAreRefused)
{
    std::string error;
    // Four separate refusals: twice the maximum width, an unknown format number, a compressed
    // format used as a render target, and a zero width.
    EXPECT_EQ(gfx::Texture::create(device().caps().maxTextureWidth * 2, 4, 1, 0, gfx::D3DFMT_A8R8G8B8, error), nullptr);
    EXPECT_EQ(gfx::Texture::create(4, 4, 1, 0, 9999, error), nullptr);
    EXPECT_EQ(gfx::Texture::create(4, 4, 1, gfx::D3DUSAGE_RENDERTARGET, gfx::D3DFMT_DXT1, error), nullptr);
    EXPECT_EQ(gfx::Texture::create(0, 4, 1, 0, gfx::D3DFMT_A8R8G8B8, error), nullptr);
}

TEST_F(TextureTest, CubeAndVolumeTexturesHaveFullMipChains)
{
    std::string error;
    // A level count of 0 asks for the full chain. For the 16-wide cube this is 16, 8, 4, 2, 1,
    // giving 5 levels. For the 8x4x2 volume the chain halves by its largest side, 8, 4, 2, 1,
    // giving 4 levels.
    const auto cube = gfx::CubeTexture::create(16, 0, gfx::D3DUSAGE_RENDERTARGET, gfx::D3DFMT_A8R8G8B8, error);
    const auto volume = gfx::VolumeTexture::create(8, 4, 2, 0, 0, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(cube && volume) << error;
    EXPECT_EQ(cube->levelCount(), 5);
    EXPECT_EQ(volume->levelCount(), 4);
    std::vector<std::uint32_t> slab(8 * 4 * 2, 0xff112233);
    // 8 * 4 * 2 texels * 4 bytes = 256 bytes, the exact size of level 0. A 10-byte write does not
    // match and is refused.
    EXPECT_TRUE(volume->writeLevel(0, slab.data(), slab.size() * 4));
    EXPECT_FALSE(volume->writeLevel(0, slab.data(), 10));
    // A face of the cube can be rendered to.
    ASSERT_TRUE(device().setRenderTarget(0, cube->faceSurface(gfx::D3DCUBEMAP_FACE_NEGATIVE_Z, 0)));
    device().clear(gfx::D3DCLEAR_TARGET, 0xff0000ff, 1.0f, 0);
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(device().readSurface(*cube->faceSurface(gfx::D3DCUBEMAP_FACE_NEGATIVE_Z, 0), pixels));
    EXPECT_TRUE(pixelNear(pixels[0], 0xff0000ff, 1));
}

TEST_F(TextureTest, LockedPixelsReachTheTextureAtUnlock)
{
    std::string error;
    const auto texture = gfx::Texture::create(2, 2, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(texture) << error;
    const gfx::LockedRect locked = texture->lockRect(0, gfx::D3DLOCK_DISCARD);
    ASSERT_NE(locked.bits, nullptr);
    // A pitch of 8 bytes is exactly 2 texels * 4 bytes, so the rows are packed and the four texels
    // can be written as one run.
    EXPECT_EQ(locked.pitch, 8);
    auto* pixels = static_cast<std::uint32_t*>(locked.bits);
    for (int i = 0; i < 4; ++i)
        pixels[i] = kQuadrants[i];
    // Unlocking is what sends the written pixels to the texture; readArgb then returns them in the
    // same order.
    texture->unlockRect(0);
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(texture->readArgb(argb));
    EXPECT_EQ(argb, std::vector<std::uint32_t>(kQuadrants, kQuadrants + 4));
}

// Height rising along x by one step per pixel.
std::vector<std::uint32_t> alphaRamp(int width, int height)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(std::uint32_t(x * 16) << 24 | 0x00808080);
    return pixels;
}

TEST(NormalMap, HeightRampTiltsNormalsAgainstTheSlope)
{
    const std::vector<std::uint32_t> normals = gfx::computeNormalMap(alphaRamp(8, 4), 8, 4, gfx::D3DX_CHANNEL_ALPHA, 5.0f);
    ASSERT_EQ(normals.size(), 32u);
    // Slope 16/255 per pixel times 5: n = normalize(-0.314, 0, 1).
    const std::uint32_t interior = normals[1 * 8 + 3];
    EXPECT_NEAR(orval::test::channel(interior, 16), 88, 2);
    EXPECT_NEAR(orval::test::channel(interior, 8), 128, 1);
    EXPECT_NEAR(orval::test::channel(interior, 0), 249, 2);
    EXPECT_EQ(interior >> 24, 0xffu);
}

TEST(NormalMap, NoVariationInTheChannelGivesAFlatMap)
{
    // Both alpha and luminance are constant, so the normal is (0, 0, 1), encoded as 0x80, 0x80,
    // 0xff with opaque alpha.
    const std::vector<std::uint32_t> opaque(16, 0xff3366aa);
    for (const unsigned channel : {gfx::D3DX_CHANNEL_ALPHA, gfx::D3DX_CHANNEL_LUMINANCE})
        for (const std::uint32_t normal : gfx::computeNormalMap(opaque, 4, 4, channel, 5.0f))
            EXPECT_TRUE(pixelNear(normal, 0xff8080ff, 1)) << std::hex << normal;
}

TEST(NormalMap, LuminanceRampTiltsLikeTheAlphaRamp)
{
    std::vector<std::uint32_t> grey;
    for (int x = 0; x < 8; ++x)
        grey.push_back(0xff000000 | std::uint32_t(x * 16) * 0x010101u);
    const std::vector<std::uint32_t> normals = gfx::computeNormalMap(grey, 8, 1, gfx::D3DX_CHANNEL_LUMINANCE, 5.0f);
    EXPECT_NEAR(orval::test::channel(normals[3], 16), 88, 2);
    // A 3x3 size needs 9 pixels but only 8 are given; the mismatch yields an empty result.
    EXPECT_TRUE(gfx::computeNormalMap(grey, 3, 3, gfx::D3DX_CHANNEL_ALPHA, 5.0f).empty());
}

TEST_F(TextureTest, NormalMapOfATextureIsWrittenToItsPartner)
{
    std::string error;
    // A level count of 0 gives both textures a full chain for 8x4. The same-size pair is accepted,
    // while the 4x4 single-level partner is refused.
    const auto heights = gfx::Texture::create(8, 4, 0, 0, gfx::D3DFMT_A8R8G8B8, error);
    const auto normals = gfx::Texture::create(8, 4, 0, 0, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(heights && normals) << error;
    const std::vector<std::uint32_t> ramp = alphaRamp(8, 4);
    ASSERT_TRUE(heights->writeLevel(0, ramp.data(), ramp.size() * 4));
    ASSERT_TRUE(gfx::computeNormalMap(*normals, *heights, gfx::D3DX_CHANNEL_ALPHA, 5.0f, error)) << error;
    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(normals->readArgb(argb));
    EXPECT_NEAR(orval::test::channel(argb[8 + 3], 16), 88, 2);
    const auto wrongSize = gfx::Texture::create(4, 4, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    EXPECT_FALSE(gfx::computeNormalMap(*wrongSize, *heights, gfx::D3DX_CHANNEL_ALPHA, 5.0f, error));
}

} // namespace
