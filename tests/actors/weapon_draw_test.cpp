#include "WeaponFixture.h"

#include <fstream>
#include <iterator>

#include "actors/WeaponFrame.h"
#include "gfx/D3DConstants.h"
#include "gfx/Texture.h"

namespace {

constexpr std::uint32_t kClear = 0xFF000000;
constexpr int kCentre = 32 * 64 + 32;

std::uint32_t red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
std::uint32_t green(std::uint32_t argb) { return (argb >> 8) & 0xFF; }

// Frames drawn by hand: cleared to black, the weapon and projectiles drawn, read back.
class WeaponDraw : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // The weapon hangs 5 units ahead of the eye, filling the middle of the screen.
        ASSERT_TRUE(loadWeapons("BEGIN# MODEL# gun.x OFFSET# 0 0 5 END#"));
        weapons().update(0.0f);
    }

    std::vector<std::uint32_t> drawFrame() {
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kClear, 1.0f, 0);
        device->beginScene();
        drawProjectilesAndWeapon(*engine);
        device->endScene();
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device->readBackBuffer(pixels));
        return pixels;
    }
};

TEST_F(WeaponDraw, TheWeaponInHandIsDrawnInFrontOfTheEyeWhereverTheCameraIs) {
    for (const math::Vec3 eye : {math::Vec3{0, 0, 0}, math::Vec3{300, 40, -900}}) {
        lookFrom(eye);
        const std::vector<std::uint32_t> pixels = drawFrame();
        EXPECT_NE(pixels[kCentre], kClear) << eye.x;
        EXPECT_EQ(pixels[0], kClear) << "the corners stay clear";
    }
}

TEST_F(WeaponDraw, RenderWeaponOffHidesIt) {
    engine->renderWeapon = false;
    EXPECT_EQ(drawFrame()[kCentre], kClear);
}

TEST_F(WeaponDraw, VisibleProjectilesAreSpheresInTheirColour) {
    writeFile("data/projectiles.orv", "BEGIN# VISIBLE# TRUE SIZE# 2 COLOR# 1 0 0 1 SPEED# 1 RANGE# 100 END#\n"
                                      "BEGIN# SIZE# 2 COLOR# 0 1 0 1 SPEED# 1 RANGE# 100 END#\n");
    ASSERT_TRUE(projectiles().load(*engine, "projectiles.orv"));
    engine->renderWeapon = false;
    ASSERT_TRUE(projectiles().launch({0, 0, 10}, {0, 0, 1}, false, -1, 1));
    EXPECT_EQ(drawFrame()[kCentre], kClear) << "an invisible projectile draws nothing";
    ASSERT_TRUE(projectiles().launch({0, 0, 10}, {0, 0, 1}, false, -1, 0));
    const std::uint32_t centre = drawFrame()[kCentre];
    EXPECT_GT(red(centre), 200u);
    EXPECT_LT(green(centre), 40u);
}

TEST_F(WeaponDraw, TheScopeReceivesTheScreenCentre) {
    engine->primarySurfaces.backBuffer = device->backBuffer();
    for (int i = 0; i < 100; ++i) weapons().zoomIn(0.0f);  // 8 pixels each way from the centre
    device->clear(gfx::D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    weapons().copyScope(*engine);
    std::vector<std::uint32_t> scope;
    ASSERT_NE(weapons().scopeTexture(), nullptr);
    ASSERT_TRUE(device->readSurface(*weapons().scopeTexture()->surfaceLevel(0), scope));
    ASSERT_EQ(scope.size(), 128u * 128u);
    EXPECT_EQ(scope[64 * 128 + 64], 0xFFFF0000u);
}

// A screen-filling quad far behind the weapon, in `colour`.
void drawBackdrop(gfx::Device& device, const Engine& engine, std::uint32_t colour) {
    const struct {
        float x, y, z;
        std::uint32_t colour;
    } quad[4] = {{-500, 500, 200, colour}, {500, 500, 200, colour}, {-500, -500, 200, colour}, {500, -500, 200, colour}};
    device.setTransform(gfx::D3DTS_WORLD, math::matrixIdentity());
    device.setTransform(gfx::D3DTS_VIEW, engine.camera->view());
    device.setTransform(gfx::D3DTS_PROJECTION, engine.camera->projection());
    device.setRenderState(gfx::D3DRS_LIGHTING, 0);
    device.setRenderState(gfx::D3DRS_CULLMODE, gfx::D3DCULL_NONE);
    device.setTexture(0, nullptr);
    device.setFvf(gfx::D3DFVF_XYZ | gfx::D3DFVF_DIFFUSE);
    device.drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
}

// The weapon's depth drawn first keeps what lies behind it from being drawn there (it would be
// covered), draws no colour, and leaves the finished frame exactly as it was: the full draw meets
// its own depths. A weapon effect that blends must show what lies behind it, so it writes nothing
// first.
TEST_F(WeaponDraw, TheWeaponsDepthFirstHidesWhatItWillCoverAndChangesNothing) {
    constexpr std::uint32_t kBackdrop = 0xFF2060A0;
    const auto frame = [&](bool depthFirst, bool finish) {
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kClear, 1.0f, 0);
        device->beginScene();
        if (depthFirst) drawWeaponDepth(*engine);
        drawBackdrop(*device, *engine, kBackdrop);
        if (finish) drawProjectilesAndWeapon(*engine);
        device->endScene();
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device->readBackBuffer(pixels));
        return pixels;
    };
    const std::vector<std::uint32_t> depthOnly = frame(true, false);
    EXPECT_EQ(depthOnly[kCentre], kClear) << "nothing drawn behind the weapon, and no colour of its own";
    EXPECT_EQ(depthOnly[0], kBackdrop);
    frame(false, true);  // the weapon's shading reads the last frame's placement: let it settle
    EXPECT_EQ(frame(true, true), frame(false, true));

    std::ifstream shipped(std::filesystem::path(ORVAL_SOURCE_DIR) / "game" / "shaders" / "weaponEffect.fx");
    std::string blending(std::istreambuf_iterator<char>(shipped), {});
    const std::string opaque = "ZWriteEnable = true; }";
    ASSERT_NE(blending.find(opaque), std::string::npos);
    blending.replace(blending.find(opaque), opaque.size(),
                     "ZWriteEnable = true; AlphaBlendEnable = true; SrcBlend = One; DestBlend = Zero; }");
    writeFile("shaders/blending.fx", blending);
    engine->effectsManager = std::make_unique<EffectsManager>(1);
    engine->effects.weapon = engine->effectsManager->loadEffect(*engine, "blending.fx");
    ASSERT_GE(engine->effects.weapon, 0);
    ASSERT_TRUE(loadWeapons("BEGIN# MODEL# gun.x OFFSET# 0 0 5 END#"));
    weapons().update(0.0f);
    EXPECT_EQ(frame(true, false)[kCentre], kBackdrop);
}

}  // namespace
