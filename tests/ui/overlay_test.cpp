#include "UiFixture.h"
#include "render/Camera.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The overlay shows for the frame it was requested in, under the menu's own images.
TEST_F(UiFixture, OverlayImageLastsOneFrameUnderTheMenuImages) {
    writeImage("red.png", 0xFFFF0000);
    writeImage("white.png", 0xFFFFFFFF);
    const int red = menu().loadTexture(*engine, "red.png");
    const int white = menu().loadTexture(*engine, "white.png");
    engine->overlayRequest = true;
    engine->overlayRequestIndex = red;
    menu().queueImage(white, 0.0f, 20, 20, 320, 240, 0.0f, false);
    clear();
    renderInterface(engine->interfaceFrame(), engine->overlayRequest);
    auto pixels = frame();
    EXPECT_EQ(at(pixels, 0, 0), kRed);
    EXPECT_EQ(at(pixels, kWidth - 1, kHeight - 1), kRed);
    EXPECT_EQ(at(pixels, 320, 240), kWhite);
    EXPECT_FALSE(engine->overlayRequest);

    clear();
    renderInterface(engine->interfaceFrame(), engine->overlayRequest);
    EXPECT_EQ(at(frame(), 0, 0), 0u);
}

TEST_F(UiFixture, OverlayOfARemovedImageDrawsNothing) {
    writeImage("red.png", 0xFFFF0000);
    const int red = menu().loadTexture(*engine, "red.png");
    menu().removeTexture(red);
    engine->overlayRequest = true;
    engine->overlayRequestIndex = red;
    clear();
    renderInterface(engine->interfaceFrame(), engine->overlayRequest);
    EXPECT_EQ(at(frame(), 0, 0), 0u);
}

// A stand-in toon effect that adds a quarter of red wherever it draws, so each run of the pass
// shows in the frame.
constexpr const char* kCountingToon = R"(
#ifdef VERTEX
layout(location = 0) in vec4 inPos;
void vsMain() { gl_Position = vec4(inPos.xyz, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 outColor;
void psMain() { outColor = vec4(0.25, 0.0, 0.0, 1.0); }
#endif
technique T { pass P0 { VertexShader = vsMain; PixelShader = psMain; ZEnable = false; CullMode = None;
                        AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; } }
)";

struct PassCase {
    const char* name;
    bool glow, toon;
    int expectedRed;
};

class ScreenPasses : public UiFixture, public testing::WithParamInterface<PassCase> {};

// With the toon switch on the toon pass takes the glow composite's place: once with glow off,
// twice with glow on.
TEST_P(ScreenPasses, ToonPassRunsOncePerCall) {
    const PassCase& c = GetParam();
    writeFile("shaders/countingToon.fx", kCountingToon);
    engine->effects.toon = engine->effectsManager->loadEffect(*engine, "countingToon.fx");
    ASSERT_GE(engine->effects.toon, 0);
    engine->camera = std::make_unique<Camera>();
    ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
    engine->config.useGlow = c.glow;
    engine->config.toonDepth = c.toon;
    clear();
    renderScreenPasses(engine->interfaceFrame());
    EXPECT_NEAR(static_cast<int>(at(frame(), 320, 240) >> 16), c.expectedRed, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenPasses,
                         testing::Values(PassCase{"toon_without_glow", false, true, 64},
                                         PassCase{"toon_with_glow", true, true, 128},
                                         PassCase{"neither", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
