/*
 * Tests MenuManager through the UI fixture by reading back pixel colours after a render. Textures
 * are loaded from written images, draw requests are queued for plain, video and scope images, and
 * one render call draws the queue and empties it. Video and scope requests draw whatever texture
 * the videoTexture and scopeTexture callbacks return. The tests also cover capacities, removed
 * textures, blending set per request, and a menu script that reaches the frame through update and
 * renderInterface.
 */
#include <cmath>

#include "UiFixture.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

using Points = std::vector<std::pair<int, int>>;

// Every point in inside must read white and every point in outside black.
struct PlacementCase {
    const char* name;
    float rotation;
    Points inside;
    Points outside;
};

class ImagePlacement : public UiFixture, public testing::WithParamInterface<PlacementCase> {};

// A 200 x 100 image centred on (320, 240) covers the pixels (220, 190) to (419, 289); turned a
// quarter it stands 100 wide and 200 high about the same centre.
TEST_P(ImagePlacement, ImageCoversItsRectangle) {
    const PlacementCase& c = GetParam();
    writeImage("white.png", 0xFFFFFFFF);
    const int image = menu().loadTexture(*engine, "white.png");
    ASSERT_EQ(image, 0);
    // queueImage returns how many requests are now queued, here 1; it returns 0 when it refuses.
    ASSERT_EQ(menu().queueImage(image, c.rotation, 100, 200, 320, 240, 0.0f, false), 1);
    // The frame is cleared first so pixels the image does not cover read black.
    clear();
    menu().render(engine->effectsManager.get(), kWidth, kHeight);
    const auto pixels = frame();
    // The streamed coordinates name the failing point.
    for (const auto& [x, y] : c.inside) EXPECT_EQ(at(pixels, x, y), kWhite) << x << "," << y;
    for (const auto& [x, y] : c.outside) EXPECT_EQ(at(pixels, x, y), kBlack) << x << "," << y;
}

// Turned a quarter, the image covers about 270 to 370 across and 140 to 340 down. Each inside
// point sits a few pixels within that box and each outside point beyond it.
INSTANTIATE_TEST_SUITE_P(
    Table, ImagePlacement,
    testing::Values(PlacementCase{"upright", 0.0f,
                                  {{220, 190}, {419, 190}, {220, 289}, {419, 289}, {320, 240}},
                                  {{219, 240}, {420, 240}, {320, 189}, {320, 290}}},
                    PlacementCase{"quarter_turn", static_cast<float>(M_PI / 2),
                                  {{272, 142}, {367, 337}, {320, 150}},
                                  {{260, 240}, {380, 240}, {320, 130}, {320, 350}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Render consumes the queue: requestCount is 0 afterwards, so a second render without new requests
// leaves the centre black.
TEST_F(UiFixture, RequestsAreDrawnOnceAndGone) {
    writeImage("white.png", 0xFFFFFFFF);
    menu().queueImage(menu().loadTexture(*engine, "white.png"), 0.0f, 10, 10, 320, 240, 0.0f, false);
    clear();
    menu().render(engine->effectsManager.get(), kWidth, kHeight);
    EXPECT_EQ(at(frame(), 320, 240), kWhite);
    EXPECT_EQ(menu().requestCount(), 0);
    clear();
    menu().render(engine->effectsManager.get(), kWidth, kHeight);
    EXPECT_EQ(at(frame(), 320, 240), kBlack);
}

// A missing file gives -1 and two log lines, the message and then the file name. Queueing index -1
// returns 0 and adds no request.
TEST_F(UiFixture, MissingImageIsLoggedAndQueuesNothing) {
    EXPECT_EQ(menu().loadTexture(*engine, "missing.png"), -1);
    EXPECT_EQ(logTail(2), (std::vector<std::string>{"Could Not Load Menu Texture.", "missing.png"}));
    EXPECT_EQ(menu().queueImage(-1, 0.0f, 10, 10, 5, 5, 0.0f, false), 0);
    EXPECT_EQ(menu().requestCount(), 0);
}

TEST_F(UiFixture, TheHundredAndFirstTextureAndRequestAreRefused) {
    writeImage("white.png", 0xFFFFFFFF, 1, 1);
    // Loading the same file again still takes a new slot each time, so kCapacity loads fill every
    // slot and the next load returns -1.
    for (int i = 0; i < MenuManager::kCapacity; ++i) ASSERT_EQ(menu().loadTexture(*engine, "white.png"), i);
    EXPECT_EQ(menu().loadTexture(*engine, "white.png"), -1);
    // Plain and scope requests share one count: once it reaches kCapacity, both return 0.
    for (int i = 1; i <= MenuManager::kCapacity; ++i) ASSERT_EQ(menu().queueImage(0, 0.0f, 1, 1, 0, 0, 0.0f, false), i);
    EXPECT_EQ(menu().queueImage(0, 0.0f, 1, 1, 0, 0, 0.0f, false), 0);
    EXPECT_EQ(menu().queueScopeImage(0.0f, 1, 1, 0, 0, 0.0f, false), 0);
}

// A removed texture keeps its slot; drawing it, or an image of a video or scope that has no source
// yet, draws nothing, and the other requests still draw.
TEST_F(UiFixture, RemovedImagesAndMissingSourcesDrawNothing) {
    writeImage("white.png", 0xFFFFFFFF);
    const int removed = menu().loadTexture(*engine, "white.png");
    const int kept = menu().loadTexture(*engine, "white.png");
    menu().removeTexture(removed);
    // Removing -1 or 50, indexes with no texture, changes nothing; the removed slot stays counted,
    // so textureCount remains 2.
    menu().removeTexture(-1);
    menu().removeTexture(50);
    EXPECT_EQ(menu().texture(removed), nullptr);
    EXPECT_EQ(menu().textureCount(), 2);
    menu().queueImage(removed, 0.0f, 10, 10, 100, 100, 0.0f, false);
    menu().queueVideoImage(0.0f, 10, 10, 200, 100, 0.0f, false);
    menu().queueScopeImage(0.0f, 10, 10, 300, 100, 0.0f, false);
    menu().queueImage(kept, 0.0f, 10, 10, 400, 100, 0.0f, false);
    clear();
    menu().render(engine->effectsManager.get(), kWidth, kHeight);
    const auto pixels = frame();
    EXPECT_EQ(at(pixels, 100, 100), kBlack);
    EXPECT_EQ(at(pixels, 200, 100), kBlack);
    EXPECT_EQ(at(pixels, 300, 100), kBlack);
    EXPECT_EQ(at(pixels, 400, 100), kWhite);
}

TEST_F(UiFixture, VideoAndScopeImagesDrawTheirOwnersTextures) {
    writeImage("white.png", 0xFFFFFFFF);
    menu().loadTexture(*engine, "white.png");
    const gfx::Texture* source = menu().texture(0);
    // Both callbacks return the texture in slot 0. The queue calls return 1 and then 2 because all
    // request kinds share one count.
    menu().videoTexture = [source] { return source; };
    menu().scopeTexture = [source] { return source; };
    EXPECT_EQ(menu().queueVideoImage(0.0f, 10, 10, 200, 100, 0.0f, false), 1);
    EXPECT_EQ(menu().queueScopeImage(0.0f, 10, 10, 300, 100, 0.0f, false), 2);
    clear();
    menu().render(engine->effectsManager.get(), kWidth, kHeight);
    const auto pixels = frame();
    EXPECT_EQ(at(pixels, 200, 100), kWhite);
    EXPECT_EQ(at(pixels, 300, 100), kWhite);
}

// Blending follows each request's flag, whatever the pass or the previous request left on.
TEST_F(UiFixture, EachRequestBlendsByItsOwnFlag) {
    std::string error;
    // A 1 x 1 texture whose one texel has alpha 0x80. Blended over black it gives about 128 per
    // channel; drawn without blending it gives full white.
    auto translucent = gfx::Texture::create(1, 1, 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    const std::uint32_t halfWhite = 0x80FFFFFF;
    ASSERT_TRUE(translucent && translucent->writeLevel(0, &halfWhite, 4)) << error;
    // The callback captures translucent by reference, so the texture must outlive the render
    // below, which it does.
    menu().videoTexture = [&] { return translucent.get(); };
    menu().queueVideoImage(0.0f, 10, 10, 100, 100, 0.0f, true);
    menu().queueVideoImage(0.0f, 10, 10, 200, 100, 0.0f, false);
    menu().queueVideoImage(0.0f, 10, 10, 300, 100, 0.0f, true);
    clear();
    menu().render(engine->effectsManager.get(), kWidth, kHeight);
    const auto pixels = frame();
    // The low byte is the blue channel. Blend on, off, on in turn shows that each request sets its
    // own blend state.
    EXPECT_NEAR(static_cast<int>(at(pixels, 100, 100) & 0xFF), 128, 2);
    EXPECT_EQ(at(pixels, 200, 100), kWhite);
    EXPECT_NEAR(static_cast<int>(at(pixels, 300, 100) & 0xFF), 128, 2);
}

TEST_F(UiFixture, BrokenMenuScriptIsReportedWithItsPath) {
    writeFile("scripts/menu.s", "}");
    EXPECT_FALSE(engine->loadMenuScript("menu.s"));
    // The failure logs the message and then the script's full path under scripts.
    EXPECT_EQ(logTail(2), (std::vector<std::string>{"Could Not Menu Script", (root / "scripts" / "menu.s").string()}));
}

// The script's images reach the frame through the commands; its first order runs on the first update.
TEST_F(UiFixture, MenuScriptDrawsThroughTheCommands) {
    writeImage("white.png", 0xFFFFFFFF);
    // The first update runs INIT, which loads the image and switches to MENU, so no request exists
    // yet. The second update runs MENU, which queues one DrawImage.
    ASSERT_TRUE(loadMenu("image [-1]\n"
                         "INIT [() { image = AddImage(\"white.png\"); NewOrder(\"MENU\"); }]\n"
                         "MENU [() { DrawImage(image, 100, 200, 320, 240, 0.0, 1.0, false); }]"));
    menu().update();
    EXPECT_EQ(menu().requestCount(), 0);
    menu().update();
    EXPECT_EQ(menu().requestCount(), 1);
    clear();
    renderInterface(engine->interfaceFrame(), engine->overlayRequest);
    // (220, 190) is the top-left pixel of a 200 x 100 image centred on (320, 240).
    EXPECT_EQ(at(frame(), 220, 190), kWhite);
}

}  // namespace
