#include <algorithm>

#include "ParticleFixture.h"
#include "core/Frustum.h"
#include "gfx/D3DConstants.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kBlack = 0x000000;

// The particle effect on the device, with the eye at the origin looking along +z: a particle 20 units
// ahead shows at the centre of the 64 x 64 screen.
class ParticleDrawTest : public ParticleFixture {
protected:
    void SetUp() override {
        ParticleFixture::SetUp();
        startDevice();
        engine->effectsManager = std::make_unique<EffectsManager>(1);
        engine->effects.particles = engine->effectsManager->loadEffect(*engine, "particles.fx");
        ASSERT_GE(engine->effects.particles, 0);
        engine->camera = std::make_unique<Camera>();
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
        Camera& camera = *engine->camera;
        camera.resetCamera();
        camera.setPosition({});
        engine->cameraMode = Camera::kFixedMode;
        engine->placeCamera();
        engine->frame.frustumPlanes = frustumPlanesFrom(camera.viewProjection());
        writeImage("red.png", kRed);
    }

    bool initialise() {
        return particles().initialiseParticles(*engine, engine->effectsManager.get(), engine->effects.particles);
    }

    // Loads one effect of one still particle and starts it at `at`.
    int start(const std::string& keys, math::Vec3 at) {
        EXPECT_TRUE(loadParticles(record("spot", "NUMPARTICLES# 1 SIZE# 3 " + keys)));
        EXPECT_TRUE(initialise());
        return particles().spawnEffect(at, 0);
    }

    // The colour at (column, row) after drawing the particles over black, as 0xRRGGBB.
    std::uint32_t drawnAt(int column, int row) {
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        particles().drawParticles(engine->drawContext());
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device->readBackBuffer(pixels));
        return pixels[static_cast<std::size_t>(row * kScreenSize + column)] & 0xFFFFFF;
    }
    std::uint32_t drawnAtCentre() { return drawnAt(kScreenSize / 2, kScreenSize / 2); }
};

TEST_F(ParticleDrawTest, InitialisingNeedsTheParticleEffect) {
    engine->effects.particles = -1;
    EXPECT_FALSE(initialise());
}

TEST_F(ParticleDrawTest, AStillParticleShowsItsTextureWhereItsEmitterIs) {
    start("TEXTURENAME# red.png", {0, 0, 20});
    EXPECT_EQ(drawnAtCentre(), kRed);
    particles().clearParticles();
    EXPECT_EQ(drawnAtCentre(), kBlack);
}

// The seed's velocity carries the particle away from the emitter as its burst ages.
TEST_F(ParticleDrawTest, TheBurstsAgeMovesItsParticlesByTheirSeeds) {
    start("TEXTURENAME# red.png SIZE# 1.5 VELOCITY# 6 0 0 6 0 0", {0, 0, 20});
    EXPECT_EQ(drawnAtCentre(), kRed);
    particles().updateParticles(1.0f);
    EXPECT_EQ(drawnAtCentre(), kBlack);
    EXPECT_EQ(drawnAt(50, kScreenSize / 2), kRed);
}

// The view test uses the emitter's sphere, even when the particles themselves would be in view.
TEST_F(ParticleDrawTest, AnInstanceIsDrawnOnlyWhenItsSphereIsInView) {
    const struct {
        const char* radius;
        std::uint32_t centre;
    } cases[] = {{"1", kBlack}, {"40", kRed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        particles().clearParticles();
        start(std::string("TEXTURENAME# red.png STARTOFFSET# -30 0 0 -30 0 0 RADIUS# ") + c.radius, {30, 0, 20});
        EXPECT_EQ(drawnAtCentre(), c.centre);
    }
}

// An additive effect spawned at the eye (a shot striking the player) must not wash the screen out: a
// particle fades as it nears the eye and leaves nothing on screen once within its own size, in front
// of the near plane, behind it or behind the eye. Farther away it shows in full.
TEST_F(ParticleDrawTest, AParticleAtTheEyeLeavesTheScreenAlone) {
    const struct {
        float distance;
        bool shows;
    } cases[] = {{-2.0f, false}, {0.0f, false}, {0.05f, false}, {0.5f, false}, {1.0f, false}, {10.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        particles().clearParticles();
        start("TEXTURENAME# red.png SIZE# 1 RADIUS# 5", {0, 0, c.distance});
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        particles().drawParticles(engine->drawContext());
        std::vector<std::uint32_t> pixels;
        ASSERT_TRUE(device->readBackBuffer(pixels));
        const auto lit = std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p & 0xFFFFFF) != 0; });
        EXPECT_EQ(lit > 0, c.shows) << lit << " pixels lit";
        if (c.shows) {
            EXPECT_EQ(pixels[static_cast<std::size_t>(kScreenSize / 2 * kScreenSize + kScreenSize / 2)] & 0xFFFFFF, kRed);
        }
    }
}

// Frames advance by their duration, but only when the instance is drawn.
TEST_F(ParticleDrawTest, AnAnimatedEffectStepsThroughItsFramesWhileDrawn) {
    writeImage("frame0.bmp", kRed);
    writeImage("frame1.bmp", kGreen);
    writeImage("frame2.bmp", kBlue);
    const int row = start("TYPE# ANIMATED 3 0.1 TEXTURENAME# frame.bmp", {0, 0, 20});
    EXPECT_EQ(drawnAtCentre(), kRed);
    particles().updateParticles(0.15f);
    EXPECT_EQ(drawnAtCentre(), kGreen);

    particles().updateParticles(0.15f);
    ASSERT_TRUE(particles().positionEffect(row, {0, 0, -100}));
    EXPECT_EQ(drawnAtCentre(), kBlack);
    EXPECT_EQ(particles().instance(row)->frame, 1);
    ASSERT_TRUE(particles().positionEffect(row, {0, 0, 20}));
    EXPECT_EQ(drawnAtCentre(), kBlue);

    particles().updateParticles(0.15f);
    EXPECT_EQ(drawnAtCentre(), kRed);
}

}  // namespace
