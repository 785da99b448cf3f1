/*
 * Checks render targets, the texture-adjust matrix and the light volume texture on a live GL
 * device. The fixture starts the device before the engine and resets the engine before the base
 * tear-down, so the engine's GL objects are released while the context still exists. Targets are
 * created, bound, cleared and stretch-copied, then read back texel by texel. The matrix and the
 * volume are compared with values worked by hand.
 */
#include <epoxy/gl.h>

#include <vector>

#include "RenderGl.h"
#include "gfx/D3DConstants.h"
#include "render/LightManager.h"
#include "render/RenderTarget.h"
#include "render/TextureAdjust.h"

namespace {

class RenderTargetTest : public RenderGlFixture {
protected:
    void SetUp() override {
        RenderGlFixture::SetUp();
        device = &startDevice();
        engine = std::make_unique<Engine>(root.string());
    }
    void TearDown() override {
        engine.reset();
        RenderGlFixture::TearDown();
    }
    gfx::Device* device = nullptr;
    std::unique_ptr<Engine> engine;
};

// Drawn into through its own binding, then stretched into a target of another size: the copy shows
// what was cleared, and the back buffer is back in place afterwards.
TEST_F(RenderTargetTest, TargetDrawsAndStretchCopiesReadBack) {
    RenderTarget small, large;
    ASSERT_TRUE(small.createTarget(*engine, *device, 16, 16, gfx::D3DFMT_A8R8G8B8, 0));
    ASSERT_TRUE(large.createTarget(*engine, *device, 32, 32, gfx::D3DFMT_A8R8G8B8, 1));
    EXPECT_EQ(small.targetCount(), 1);
    // Levels 0 gives a full chain: 16, 8, 4, 2, 1 is five levels.
    EXPECT_EQ(small.texture()->levelCount(), 5);
    EXPECT_EQ(small.depthSurface()->width(), 16);

    PrimarySurfaces primary;
    // The back buffer and depth surface are captured before the target is bound, so restore can
    // put both back afterwards.
    ASSERT_TRUE(primary.take(*device));
    small.bindTarget(*device);
    EXPECT_EQ(device->renderTarget(), small.surface());
    device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFF20C040, 1.0f, 0);
    ASSERT_TRUE(device->stretchRect(*small.surface(), nullptr, *large.surface(), nullptr, gfx::D3DTEXF_LINEAR));
    primary.restore(*device);
    EXPECT_EQ(device->renderTarget(), primary.backBuffer);
    EXPECT_EQ(device->depthStencilSurface(), primary.depthStencil);

    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(device->readSurface(*large.surface(), pixels));
    ASSERT_EQ(pixels.size(), 32u * 32u);
    // Samples the first, centre and last texels of the 32 by 32 copy; a stretch of a uniform clear
    // gives the same colour at each.
    for (const std::uint32_t pixel : {pixels.front(), pixels[16 * 32 + 16], pixels.back()}) EXPECT_EQ(pixel, 0xFF20C040u);
    EXPECT_TRUE(engine->messageLog.lines().empty());
}

TEST_F(RenderTargetTest, OversizedTargetLogsAndHoldsNothing) {
    RenderTarget target;
    // Creation fails at this size: exactly one line is logged and the target keeps no texture,
    // which bindTarget then treats as nothing to bind.
    EXPECT_FALSE(target.createTarget(*engine, *device, 100000, 100000, gfx::D3DFMT_A8R8G8B8, 1));
    EXPECT_EQ(engine->messageLog.lines(), std::vector<std::string>{"Could Not Create Render Targets."});
    EXPECT_EQ(target.texture(), nullptr);
    target.bindTarget(*device);  // nothing to bind: the back buffer stays
    EXPECT_EQ(device->renderTarget(), device->backBuffer());
}

TEST(TextureAdjust, MatricesMatchHandComputedValues) {
    struct Case {
        int size;
        float offset;
    };
    // The offset is half plus half a texel: 0.5 + 0.5 / 64 = 0.5078125 and 0.5 + 0.5 / 1024 =
    // 0.50048828125. The scale maps clip x and y from [-1, 1] to [0, 1], with y flipped.
    for (const Case c : {Case{64, 0.5078125f}, Case{1024, 0.50048828125f}}) {
        const math::Matrix m = textureAdjustMatrix(c.size);
        const math::Matrix expected = {{{0.5f, 0, 0, 0}, {0, -0.5f, 0, 0}, {0, 0, 0, 0}, {c.offset, c.offset, 0, 1}}};
        EXPECT_EQ(m, expected) << c.size;
    }
    // Light clip (-1, 1) is the top-left corner, (1, -1) the bottom-right, each half a texel in.
    const math::Matrix m = textureAdjustMatrix(64);
    // Only the x and y terms are applied to clip (-1, 1): x = -0.5 + 0.5078125 = 0.0078125 = 0.5 /
    // 64, and y works out the same.
    const float topLeft[2] = {-1.0f * m.m[0][0] + m.m[3][0], 1.0f * m.m[1][1] + m.m[3][1]};
    EXPECT_FLOAT_EQ(topLeft[0], 0.5f / 64.0f);
    EXPECT_FLOAT_EQ(topLeft[1], 0.5f / 64.0f);
}

TEST_F(RenderTargetTest, LightVolumeIsBrightAtTexelEightAndDarkAtTheCorners) {
    LightManager lights;
    ASSERT_EQ(lights.createVolumeTexture(), 0);
    const gfx::VolumeTexture* volume = lights.volumeTexture();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->width(), 32);
    EXPECT_EQ(volume->depth(), 32);
    EXPECT_EQ(volume->levelCount(), 1);

    std::vector<std::uint32_t> texels(32 * 32 * 32);
    glBindTexture(GL_TEXTURE_3D, volume->name());
    glGetTexImage(GL_TEXTURE_3D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    // glGetTexImage returns the z slices in order, each made of y rows of x texels, so texel (x,
    // y, z) sits at (z * 32 + y) * 32 + x.
    const auto at = [&](int x, int y, int z) { return texels[static_cast<std::size_t>((z * 32 + y) * 32 + x)]; };
    EXPECT_EQ(at(8, 8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(at(0, 0, 0), 0xFF000000u);
    EXPECT_EQ(at(31, 31, 31), 0xFF000000u);
    EXPECT_EQ(at(16, 8, 8), 0xFF000000u);  // one full radius away
    // Half a radius along x: v = 0.5, truncated to 127.
    EXPECT_EQ(at(12, 8, 8), 0xFF7F7F7Fu);
    // Off-axis: L = |(1, 1, 0)| / 8 * ... = sqrt(2) / 8, v = 1 - 0.1768.
    EXPECT_EQ(at(9, 9, 8), LightManager::volumeTexel(9, 9, 8));
    // The low byte is blue: 255 * (1 - 0.17678) = 209.92, which the cast truncates to 209.
    EXPECT_EQ(at(9, 9, 8) & 0xFF, static_cast<std::uint32_t>(255.0f * (1.0f - std::sqrt(2.0f) / 8.0f)));
}

}  // namespace
