#include "WeaponFixture.h"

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

}  // namespace
