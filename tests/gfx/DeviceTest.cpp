/*
 * Exercises gfx::Device on a hidden GL window made by HeadlessGl. It covers clearing, back-buffer
 * size, presenting, capability and format checks, saving the back buffer to image files, cursor
 * and state-setting range checks, and behaviour after release. Pixels are read back as 32-bit ARGB
 * values with row zero at the top. After release, frame calls do nothing and reads and state sets
 * return false. Resources made before release can still be used and destroyed, while new ones
 * cannot be created.
 */
#include "HeadlessGl.h"
#include "PixelChecks.h"

#include "gfx/D3DConstants.h"
#include "gfx/Effect.h"
#include "gfx/OcclusionQuery.h"
#include "gfx/TextureLoader.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>

namespace {

using orval::test::HeadlessGl;

// Clears colour, depth and stencil together.
constexpr unsigned kClearAll = gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER | gfx::D3DCLEAR_STENCIL;
// Opaque mid grey in ARGB, 0x80 in each colour channel.
constexpr std::uint32_t kMidGrey = 0xff808080;

TEST(Device, ClearFillsTheBackBufferWithMidGrey)
{
    HeadlessGl gl(64, 48);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gl.device().clear(kClearAll, kMidGrey, 1.0f, 0);
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(gl.device().readBackBuffer(pixels));
    ASSERT_EQ(pixels.size(), 64u * 48u);
    // A tolerance of one step per channel allows for rounding in the read-back.
    EXPECT_TRUE(orval::test::allPixelsNear(pixels, kMidGrey, 1));
}

TEST(Device, ReleaseTwiceIsHarmlessAndFrameCallsAreSilentAfterwards)
{
    HeadlessGl gl(32, 32);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::Device& device = gl.device();
    device.release();
    EXPECT_FALSE(device.isCreated());
    // A second release on an already released device does nothing; the frame calls after it must
    // not fail hard, and readBackBuffer reports false.
    device.release();
    device.clear(kClearAll, kMidGrey, 1.0f, 0);
    device.beginScene();
    device.endScene();
    device.present();
    std::vector<std::uint32_t> pixels;
    EXPECT_FALSE(device.readBackBuffer(pixels));
}

TEST(Device, CreateWithoutWindowFailsWithAReason)
{
    gfx::Device device;
    // A null window fails at once and leaves a reason in lastError.
    EXPECT_FALSE(device.create(nullptr, 64, 64));
    EXPECT_FALSE(device.lastError().empty());
    EXPECT_FALSE(device.isCreated());
}

TEST(Device, BackBufferKeepsItsSizeWhenTheWindowDiffers)
{
    HeadlessGl gl(32, 32);
    ASSERT_TRUE(gl.ok()) << gl.error();
    // Creates again at 80 x 60 on the 32 x 32 window; the back buffer takes the requested size and
    // present does not change it.
    ASSERT_TRUE(gl.device().create(gl.window(), 80, 60)) << gl.device().lastError();
    gl.device().clear(gfx::D3DCLEAR_TARGET, 0xff0000ff, 1.0f, 0);
    gl.device().present();
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(gl.device().readBackBuffer(pixels));
    EXPECT_EQ(pixels.size(), 80u * 60u);
    EXPECT_EQ(gl.device().backBufferWidth(), 80);
}

TEST(Device, PresentShowsTheBackBufferUprightInTheWindow)
{
    HeadlessGl gl(16, 16);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gl.device().clear(gfx::D3DCLEAR_TARGET, kMidGrey, 1.0f, 0);
    // Red over the top four rows of the back buffer.
    gfx::Viewport band{0, 0, 16, 4, 0.0f, 1.0f};
    gl.device().setViewport(band);
    gl.device().clear(gfx::D3DCLEAR_TARGET, 0xffff0000, 1.0f, 0);
    gl.device().present();
    // GL numbers the window's rows from the bottom.
    std::vector<unsigned char> rgba(16 * 16 * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The front buffer holds what present showed, not the back buffer.
    glReadBuffer(GL_FRONT);
    glReadPixels(0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Offset 15 * 16 * 4 is the start of GL row 15, the window's top row, which must be red;
    // offset 0 is bottom-left and stays grey. So present puts back-buffer row 0 at the top.
    EXPECT_EQ(rgba[15 * 16 * 4], 0xff);
    EXPECT_EQ(rgba[0], 0x80);
}

TEST(Device, CapsReportShaderModelThreeAndTheDriver)
{
    HeadlessGl gl(16, 16);
    ASSERT_TRUE(gl.ok()) << gl.error();
    const gfx::DeviceCaps& caps = gl.device().caps();
    // The profiles are reported as shader model three whatever GL version is underneath.
    EXPECT_EQ(caps.vertexShaderProfile, "vs_3_0");
    EXPECT_EQ(caps.pixelShaderProfile, "ps_3_0");
    EXPECT_GE(caps.maxSimultaneousTextures, 4);
    EXPECT_GE(caps.maxTextureWidth, 2048);
    EXPECT_FALSE(caps.glRenderer.empty());
}

TEST(Device, DepthFormatCheckWantsADisplayAdapterFormat)
{
    HeadlessGl gl(16, 16);
    ASSERT_TRUE(gl.ok()) << gl.error();
    const gfx::Device& device = gl.device();
    using namespace gfx;
    // A 24-bit depth with 8-bit stencil matches when the adapter format is the display format
    // X8R8G8B8.
    EXPECT_TRUE(device.checkDepthFormat(D3DFMT_D24S8, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8));
    // The render targets pass their own formats where an adapter format belongs, and get no match.
    for (const unsigned targetFormat : {D3DFMT_A8R8G8B8, D3DFMT_R16F, D3DFMT_P8})
        EXPECT_FALSE(device.checkDepthFormat(D3DFMT_D24S8, int(targetFormat), D3DFMT_D24S8)) << targetFormat;
    // A colour format asked for as the depth format is refused.
    EXPECT_FALSE(device.checkDepthFormat(D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8));
}

class SavedBackBuffer : public ::testing::TestWithParam<gfx::ImageFileFormat> {};

// Pretransformed vertex for XYZRHW | DIFFUSE: x and y in pixels from the top-left, z, rhw, then
// the ARGB colour.
struct ScreenVertex {
    float x, y, z, rhw;
    std::uint32_t colour;
};

TEST_P(SavedBackBuffer, HoldsTheImageWithRowZeroAtTheTop)
{
    HeadlessGl gl(40, 30);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gl.device().clear(gfx::D3DCLEAR_TARGET, 0xff204080, 1.0f, 0);
    // White over the top ten rows.
    const ScreenVertex band[] = {{0, 0, 0, 1, 0xffffffff}, {40, 0, 0, 1, 0xffffffff}, {0, 10, 0, 1, 0xffffffff},
                                 {40, 10, 0, 1, 0xffffffff}};
    ASSERT_TRUE(gl.device().setFvf(gfx::D3DFVF_XYZRHW | gfx::D3DFVF_DIFFUSE));
    // The two triangles of the strip cover rows 0 to 9 across the full width.
    ASSERT_TRUE(gl.device().drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, band, sizeof(ScreenVertex)));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("orval_gfx_save_" + std::to_string(int(GetParam())))).string();
    ASSERT_TRUE(gl.device().saveBackBuffer(path, GetParam())) << gl.device().lastError();
    int width = 0, height = 0, channels = 0;
    // Asks stb for 3 channels whatever the file holds, so the offsets below are row * 40 * 3.
    unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    // The first byte is the top-left red channel; white means the file's first row is the back
    // buffer's top row.
    EXPECT_EQ(rgb[0], 0xff);
    const unsigned char* bottomRow = rgb + 29 * 40 * 3;
    // Row 29, the bottom row, keeps the clear colour 0x204080: red 0x20, green 0x40, blue 0x80.
    EXPECT_NEAR(bottomRow[0], 0x20, 1);
    EXPECT_NEAR(bottomRow[1], 0x40, 1);
    EXPECT_NEAR(bottomRow[2], 0x80, 1);
    stbi_image_free(rgb);
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Formats, SavedBackBuffer,
                         ::testing::Values(gfx::ImageFileFormat::Png, gfx::ImageFileFormat::Bmp));

TEST(Device, SaveBackBufferIntoAMissingFolderFails)
{
    HeadlessGl gl(16, 16);
    ASSERT_TRUE(gl.ok()) << gl.error();
    EXPECT_FALSE(gl.device().saveBackBuffer("/nonexistent-folder/shot.png", gfx::ImageFileFormat::Png));
    EXPECT_FALSE(gl.device().lastError().empty());
}

TEST(Cursor, RejectsMissingImagesAndHotSpotsOutside)
{
    HeadlessGl gl(8, 8);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::Device& device = gl.device();
    std::string error;
    const auto arrow = gfx::Texture::create(4, 4, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(arrow) << error;
    EXPECT_FALSE(device.setCursorProperties(0, 0, nullptr));
    // A hot-spot x of 4 on a 4-wide image lies outside it, as does a y of -1; both are refused.
    EXPECT_FALSE(device.setCursorProperties(4, 0, arrow.get()));
    EXPECT_FALSE(device.setCursorProperties(0, -1, arrow.get()));
    device.showCursor(true);
    // showCursor returns the previous visibility: true after the call that showed the cursor, then
    // false after it was hidden.
    EXPECT_TRUE(device.showCursor(false));
    EXPECT_FALSE(device.showCursor(true));
}

TEST(Device, StateSetsReportNumbersOutOfRange)
{
    HeadlessGl gl(8, 8);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::Device& device = gl.device();
    EXPECT_TRUE(device.setRenderState(gfx::D3DRS_CULLMODE, gfx::D3DCULL_NONE));
    EXPECT_EQ(device.renderState(gfx::D3DRS_CULLMODE), gfx::D3DCULL_NONE);
    // Unknown state numbers return false.
    EXPECT_FALSE(device.setRenderState(0x7fffffff, 1));
    EXPECT_TRUE(device.setSamplerState(0, gfx::D3DSAMP_MAGFILTER, gfx::D3DTEXF_POINT));
    EXPECT_FALSE(device.setSamplerState(0, 0x7fffffff, 1));
    // Sampler 99 and texture stage 8 are outside the accepted ranges and are refused.
    EXPECT_FALSE(device.setSamplerState(99, gfx::D3DSAMP_MAGFILTER, gfx::D3DTEXF_POINT));
    EXPECT_TRUE(device.setTextureStageState(0, gfx::D3DTSS_COLOROP, gfx::D3DTOP_SELECTARG1));
    EXPECT_FALSE(device.setTextureStageState(8, gfx::D3DTSS_COLOROP, gfx::D3DTOP_SELECTARG1));
    device.release();
    // After release even a known state is refused.
    EXPECT_FALSE(device.setRenderState(gfx::D3DRS_CULLMODE, gfx::D3DCULL_CW));
}

// The engine releases the device before it destroys its textures, buffers and effects.
TEST(Device, ResourcesMayOutliveTheDeviceAndNewOnesAreRefused)
{
    HeadlessGl gl(16, 16);
    ASSERT_TRUE(gl.ok()) << gl.error();
    std::string error;
    auto texture = gfx::Texture::create(4, 4, 0, 0, gfx::D3DFMT_A8R8G8B8, error);
    auto buffer = gfx::VertexBuffer::create(64, 0, gfx::D3DFVF_XYZ, error);
    auto target = gfx::Surface::createRenderbuffer(4, 4, gfx::D3DFMT_A8R8G8B8, error);
    auto effect = gfx::Effect::loadFromText(
        gl.device(), "#ifdef VERTEX\nvoid vs() { gl_Position = vec4(0.0); }\n#endif\n"
                     "#ifdef FRAGMENT\nout vec4 c;\nvoid ps() { c = vec4(1.0); }\n#endif\n"
                     "technique T { pass P { VertexShader = vs; PixelShader = ps; } }", "tiny.fx", error);
    gfx::OcclusionQuery query;
    // Each create call writes its reason into error, so the message shows which one failed.
    ASSERT_TRUE(texture && buffer && target && effect) << error;
    gl.device().release();
    int passes = 0;
    // begin still succeeds after release, but beginPass fails; end is still called to close the
    // begin.
    EXPECT_TRUE(effect->begin(passes));
    EXPECT_FALSE(effect->beginPass(0));
    effect->end();
    EXPECT_TRUE(buffer->write(0, "abcd", 4)); // the CPU copy takes it; nothing reaches GL
    std::vector<std::uint32_t> pixels;
    EXPECT_FALSE(texture->readArgb(pixels));
    query.issueBegin();
    query.issueEnd();
    std::uint32_t samples = 0;
    // With the device gone, asking for the result returns false even when told to wait.
    EXPECT_FALSE(query.result(samples, true));
    texture.reset();
    buffer.reset();
    target.reset();
    effect.reset();
    // Once the device is released, new textures, vertex buffers and loaded images come back as
    // nullptr.
    EXPECT_EQ(gfx::Texture::create(4, 4, 0, 0, gfx::D3DFMT_A8R8G8B8, error), nullptr);
    EXPECT_EQ(gfx::VertexBuffer::create(64, 0, gfx::D3DFVF_XYZ, error), nullptr);
    EXPECT_EQ(gfx::loadTexture("/nonexistent.png", error), nullptr);
}

} // namespace
