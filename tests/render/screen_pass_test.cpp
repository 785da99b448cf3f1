#include <functional>
#include <vector>

#include "RenderGl.h"
#include "actors/Player.h"
#include "math/View.h"
#include "gfx/D3DConstants.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/RenderTarget.h"
#include "render/SceneTarget.h"
#include "render/ScreenPasses.h"
#include "render/ScreenQuads.h"
#include "render/ShadowPass.h"

namespace {

constexpr int kSize = RenderGlFixture::kScreenSize;

// An engine with the glow, shadow-map and toon effects, glow targets the size of the screen and the
// two shadow targets, driven by hand.
class ScreenPassTest : public RenderGlFixture {
protected:
    void SetUp() override {
        RenderGlFixture::SetUp();
        device = &startDevice();
        engine = std::make_unique<Engine>(root.string());
        engine->screenWidth = kSize;
        engine->screenHeight = kSize;
        engine->camera = std::make_unique<Camera>();
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
        engine->effectsManager = std::make_unique<EffectsManager>(3);
        engine->effects.glow = engine->effectsManager->loadEffect(*engine, "glowEffect.fx");
        engine->effects.shadowMap = engine->effectsManager->loadEffect(*engine, "shadowmap.fx");
        engine->effects.toon = engine->effectsManager->loadEffect(*engine, "toonShader.fx");
        ASSERT_GE(engine->effects.toon, 0);
        engine->effectsManager->effect(engine->effects.glow)->fetchHandles(handle_sets::glow, {});
        engine->effectsManager->effect(engine->effects.shadowMap)->fetchHandles(handle_sets::shadowMap, {});
        engine->effectsManager->effect(engine->effects.toon)->fetchHandles(handle_sets::toon, {});
        for (auto& target : engine->glowTargets) target = makeTarget(kSize, gfx::D3DFMT_A8R8G8B8, 0);
        engine->shadowTargets[0] = makeTarget(16, gfx::D3DFMT_P8, 1);
        engine->shadowTargets[1] = makeTarget(16, gfx::D3DFMT_P8, 1);
        ASSERT_TRUE(engine->primarySurfaces.take(*device));
        ASSERT_TRUE(quads.create(device->viewport(), kSize, kSize, kSize));
    }
    void TearDown() override {
        engine.reset();
        RenderGlFixture::TearDown();
    }
    std::unique_ptr<RenderTarget> makeTarget(int size, unsigned format, int levels) {
        auto target = std::make_unique<RenderTarget>();
        EXPECT_TRUE(target->createTarget(*engine, *device, size, size, format, levels));
        return target;
    }
    void renderShadows() { renderShadowPass(engine->shadowPassSetup(), engine->frame, engine->shadowReuse); }
    std::vector<std::uint32_t> readBack() {
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device->readBackBuffer(pixels));
        return pixels;
    }

    gfx::Device* device = nullptr;
    std::unique_ptr<Engine> engine;
    ScreenQuads quads;
};

int green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }

// One white texel in the finished-scene copy comes back over a black frame as a round spot: the
// texel itself brightest, its four neighbours lit alike and a little less, nothing five texels away.
TEST_F(ScreenPassTest, GlowSpreadsABrightPixelIntoItsNeighbours) {
    std::vector<std::uint32_t> scene(kSize * kSize, 0xFF000000);
    scene[32 * kSize + 32] = 0xFFFFFFFF;
    std::string error;
    auto source = gfx::Texture::create(kSize, kSize, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    ASSERT_TRUE(source && source->writeLevel(0, scene.data(), scene.size() * 4)) << error;
    ASSERT_TRUE(device->stretchRect(*source->surfaceLevel(0), nullptr, *engine->glowTargets[1]->surface(), nullptr,
                                    gfx::D3DTEXF_POINT));
    device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);

    renderGlowPass(engine->screenPassSetup(), quads);

    EXPECT_EQ(device->renderTarget(), engine->primarySurfaces.backBuffer);
    const std::vector<std::uint32_t> frame = readBack();
    const auto at = [&](int x, int y) { return green(frame[static_cast<std::size_t>(y * kSize + x)]); };
    const int centre = at(32, 32);
    EXPECT_GT(centre, 15);
    for (const auto& [x, y] : {std::pair{31, 32}, {33, 32}, {32, 31}, {32, 33}}) {
        EXPECT_GT(at(x, y), 10) << x << "," << y;
        EXPECT_LT(at(x, y), centre) << x << "," << y;
        EXPECT_NEAR(at(x, y), at(33, 32), 2) << x << "," << y;
    }
    EXPECT_GT(at(34, 34), 0);
    EXPECT_EQ(at(37, 32), 0);
    EXPECT_EQ(at(10, 10), 0);
}

// The sun looks at the player from the sun offset. A caster covering the middle of its view darkens
// the middle of the projected map and leaves its border white; the depth map holds its distance.
// With both kinds off nothing runs.
TEST_F(ScreenPassTest, ShadowPassDrawsCastersIntoTheTargetsOfTheKindsThatAreOn) {
    engine->frame.sunOffset[1] = 100.0f;
    engine->frame.sunOffset[2] = -1.0f;  // the sun stands over the player, a little behind
    engine->config.depthShadow = true;
    engine->config.projShadow = true;
    std::vector<int> passesSeen;
    const float quad[4][3] = {{-20, 0, 20}, {20, 0, 20}, {-20, 0, -20}, {20, 0, -20}};
    engine->shadowCasters.set(ShadowCaster::Pawns, [&](Effect& shadowMap) {
        EXPECT_TRUE(engine->frame.shadowPass);
        passesSeen.push_back(engine->frame.shadowPassIndex);
        shadowMap.bindShadowCaster(engine->drawContext(), math::matrixIdentity(), nullptr, 0);
        device->setFvf(gfx::D3DFVF_XYZ);
        device->drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
    });
    engine->player = std::make_unique<Player>();
    engine->player->setPosition({3.0f, 0.0f, 4.0f});
    renderShadows();
    EXPECT_EQ(passesSeen, (std::vector<int>{0, 1}));
    EXPECT_EQ(engine->frame.lightView, math::matrixLookAtLH({3.0f, 100.0f, 3.0f}, {3.0f, 0.0f, 4.0f}, {0.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(engine->frame.shadowPass);
    EXPECT_EQ(device->renderTarget(), engine->primarySurfaces.backBuffer);

    std::vector<std::uint32_t> projected;
    ASSERT_TRUE(device->readSurface(*engine->shadowTargets[1]->surface(), projected));
    EXPECT_EQ(projected[0], 0xFFFFFFFFu);
    EXPECT_NEAR(static_cast<int>(projected[8 * 16 + 8] & 0xFF), 128, 1);
    std::vector<std::uint32_t> depth;
    ASSERT_TRUE(device->readSurface(*engine->shadowTargets[0]->surface(), depth));
    EXPECT_EQ(depth[0], 0u);
    EXPECT_EQ(depth[8 * 16 + 8] & 0x00FF0000u, 0x00FF0000u);  // a distance of about 100, saturated

    const math::Matrix lightView = engine->frame.lightView;
    engine->config.depthShadow = false;
    engine->config.projShadow = false;
    engine->frame.sunOffset[1] = 50.0f;
    renderShadows();
    EXPECT_EQ(passesSeen.size(), 2u);
    EXPECT_EQ(engine->frame.lightView, lightView);
}

TEST_F(ScreenPassTest, FullRenderScaleNeedsNoSceneTarget) {
    EXPECT_EQ(createSceneTarget(*engine, *device, 1.0f, kSize, kSize), nullptr);
}

// At half scale the scene is drawn into a quarter of the pixels, with every pass that returns to the
// back buffer sent to the scene target; at the end it fills the whole window, left half still left.
TEST_F(ScreenPassTest, HalfRenderScaleDrawsSmallAndFillsTheWindow) {
    const auto scene = createSceneTarget(*engine, *device, 0.5f, kSize, kSize);
    ASSERT_NE(scene, nullptr);
    gfx::Surface* window = engine->primarySurfaces.backBuffer;

    scene->begin(engine->primarySurfaces, *device);
    gfx::Surface* drawnInto = scene->target().surface();
    EXPECT_EQ(drawnInto->width(), kSize / 2);
    EXPECT_EQ(drawnInto->height(), kSize / 2);
    EXPECT_EQ(device->renderTarget(), drawnInto);
    EXPECT_EQ(engine->primarySurfaces.backBuffer, drawnInto);
    std::vector<std::uint32_t> cleared;
    ASSERT_TRUE(device->readSurface(*drawnInto, cleared));
    EXPECT_EQ(cleared[0] & 0xFFFFFF, 0x808080u);  // cleared as the frame is
    device->setViewport({0, 0, kSize / 4, kSize / 2, 0.0f, 1.0f});
    device->clear(gfx::D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    device->setViewport({kSize / 4, 0, kSize / 4, kSize / 2, 0.0f, 1.0f});
    device->clear(gfx::D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    scene->end(engine->primarySurfaces, *device);

    EXPECT_EQ(engine->primarySurfaces.backBuffer, window);
    EXPECT_EQ(device->renderTarget(), window);
    std::vector<std::uint32_t> frame;
    ASSERT_TRUE(device->readBackBuffer(frame));
    const auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y * kSize + x)] & 0xFFFFFF; };
    for (const int y : {1, kSize / 2, kSize - 2}) {
        EXPECT_EQ(at(1, y), 0xFF0000u) << y;
        EXPECT_EQ(at(kSize / 2 - 3, y), 0xFF0000u) << y;
        EXPECT_EQ(at(kSize / 2 + 3, y), 0x0000FFu) << y;
        EXPECT_EQ(at(kSize - 2, y), 0x0000FFu) << y;
    }
}

// The shadow targets are kept while nothing that shapes them changed, and drawn again when a caster
// moves, the sun's view moves (the sun, or the player it follows) or a level is unloaded. A caster kind
// that cannot describe itself is drawn every frame. Either way the map still holds the shadow after.
struct ShadowReuseCase {
    const char* name;
    std::function<void(Engine&, int& casterPose)> between;
    int draws;
    bool describable = true;
};

class ShadowReuseTest : public ScreenPassTest, public testing::WithParamInterface<ShadowReuseCase> {};

TEST_P(ShadowReuseTest, RedrawsOnlyWhenSomethingThatCastsChanged) {
    const ShadowReuseCase& c = GetParam();
    engine->frame.sunOffset[1] = 100.0f;
    engine->frame.sunOffset[2] = -1.0f;
    engine->config.projShadow = true;
    engine->player = std::make_unique<Player>();
    int casterPose = 0;
    int draws = 0;
    const float quad[4][3] = {{-20, 0, 20}, {20, 0, 20}, {-20, 0, -20}, {20, 0, -20}};
    const auto draw = [&](Effect& shadowMap) {
        ++draws;
        shadowMap.bindShadowCaster(engine->drawContext(), math::matrixIdentity(), nullptr, 0);
        device->setFvf(gfx::D3DFVF_XYZ);
        device->drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
    };
    const auto describe = [&](ShadowFingerprint& fingerprint) { fingerprint.add(casterPose); };
    if (c.describable) engine->shadowCasters.set(ShadowCaster::Pawns, draw, describe);
    else engine->shadowCasters.set(ShadowCaster::Pawns, draw);

    renderShadows();
    device->clear(gfx::D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);  // the frame drawn between the passes
    c.between(*engine, casterPose);
    renderShadows();

    EXPECT_EQ(draws, c.draws);
    EXPECT_EQ(device->renderTarget(), engine->primarySurfaces.backBuffer);
    std::vector<std::uint32_t> projected;
    ASSERT_TRUE(device->readSurface(*engine->shadowTargets[1]->surface(), projected));
    EXPECT_EQ(projected[0], 0xFFFFFFFFu);
    EXPECT_LT(static_cast<int>(projected[8 * 16 + 8] & 0xFF), 200);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowReuseTest,
    testing::Values(ShadowReuseCase{"nothing_changed", [](Engine&, int&) {}, 1},
                    ShadowReuseCase{"caster_moves", [](Engine&, int& pose) { ++pose; }, 2},
                    ShadowReuseCase{"sun_changes", [](Engine& e, int&) { e.frame.sunOffset[0] = 5.0f; }, 2},
                    ShadowReuseCase{"player_moves",
                                    [](Engine& e, int&) { e.player->setPosition({1.0f, 0.0f, 0.0f}); }, 2},
                    ShadowReuseCase{"level_unloaded", [](Engine& e, int&) { e.unloadLevel(); }, 2},
                    ShadowReuseCase{"caster_without_description", [](Engine&, int&) {}, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The camera's depth jumps halfway across the depth map: ink runs down the middle of the frame and
// nowhere else.
TEST_F(ScreenPassTest, ToonPassInksWhereTheDepthJumps) {
    RenderTarget& depthMap = *engine->shadowTargets[0];
    depthMap.bindTarget(*device);
    device->clear(gfx::D3DCLEAR_TARGET, 0x00000000, 1.0f, 0);
    device->setViewport({8, 0, 8, 16, 0.0f, 1.0f});
    device->clear(gfx::D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    engine->primarySurfaces.restore(*device);
    device->clear(gfx::D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);

    renderToonPass(engine->screenPassSetup(), quads);

    const std::vector<std::uint32_t> frame = readBack();
    const auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y * kSize + x)] & 0xFFFFFF; };
    for (const int y : {2, 32, 61}) {
        EXPECT_EQ(at(1, y), 0xFFFFFFu) << y;
        EXPECT_EQ(at(62, y), 0xFFFFFFu) << y;
        EXPECT_EQ(at(32, y), 0u) << y;
    }
}

}  // namespace
