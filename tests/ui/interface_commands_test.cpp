/*
 * Calls the interface commands from a menu script and checks what they leave in the engine: the
 * text queue, the font list, the menu's buttons, images and requests, and the overlay request.
 * Each run wraps the given statements in an INIT method of a fresh menu script with a field r,
 * updates the menu once to run them, then reads r back as the result. A final test loads the
 * shipped demo menu with its images and video and renders it. It then switches the menu to game
 * mode to check the frame-rate text.
 */
#include "UiFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The interface commands as scripts call them, through the menu script.
class InterfaceCommands : public UiFixture {
protected:
    // The menu script is reloaded on every call, so r starts at 0 each time, while fonts added by
    // one call stay for the next, as the font-limit test relies on.
    skValue run(const std::string& body) {
        EXPECT_TRUE(loadMenu("r [0]\nINIT [() { " + body + " }]"));
        // This one update runs INIT; if the body never sets r, it stays 0.
        menu().update();
        skValue value;
        // The field is found by its interned one-character name.
        menu().script()->getField(skText::intern("r", 1), skText(), value);
        return value;
    }
};

TEST_F(InterfaceCommands, DrawTextQueuesOnlyForAnExistingFont) {
    // Only font 0 exists, so the texts for -1 and 1 are dropped and only the third is queued.
    run("f = AddFont(20, 10, 400, 1, false, \"DejaVu Sans\");"
        "DrawText(-1, \"a\", 0, 0, 255, 255, 255, 255);"
        "DrawText(1, \"b\", 0, 0, 255, 255, 255, 255);"
        "DrawText(f, \"c\", 5, 6, 300, 2, 3, 4);");
    ASSERT_EQ(engine->fontQue->count(), 1);
    const TextRequest& r = engine->fontQue->request(0);
    EXPECT_EQ(r.text.view(), "c");
    EXPECT_EQ(r.x, 5);
    EXPECT_EQ(r.y, 6);
    // Each component keeps its low eight bits, packed as alpha, red, green, blue: 4, 300 as 0x2C,
    // 2 and 3.
    EXPECT_EQ(requestColour(r), 0x042C0203u);
}

// Text longer than a name still reaches the queue, cut at the queue's own 255 characters.
TEST_F(InterfaceCommands, DrawTextKeepsLongText) {
    // Four copies of the ten digits give 40 characters, and all of them reach the request.
    run("f = AddFont(20, 10, 400, 1, false, \"DejaVu Sans\"); t = \"0123456789\"; s = t # t # t # t;"
        "DrawText(f, s, 0, 0, 255, 255, 255, 255);");
    ASSERT_EQ(engine->fontQue->count(), 1);
    EXPECT_EQ(engine->fontQue->request(0).text.view().size(), 40u);
}

TEST_F(InterfaceCommands, AddFontBeyondTheLimitSaysSo) {
    // With a list of one font, the first AddFont gets index 0; the second fails with -1 and logs a
    // line.
    engine->fonts = std::make_unique<FontList>(1);
    EXPECT_EQ(run("r = AddFont(20, 10, 400, 1, false, \"DejaVu Sans\");").asInt(), 0);
    EXPECT_EQ(run("r = AddFont(20, 10, 400, 1, false, \"DejaVu Sans\");").asInt(), -1);
    EXPECT_EQ(logTail(1), Lines{"Could Not Add Font."});
}

TEST_F(InterfaceCommands, ButtonsAndHitTests) {
    // a and b get indices 0 and 1; (50, 30) lies in the square button and (310, 310) in the round
    // one. With 7 as the last argument instead of 0, GetButton finds nothing and returns -1.
    EXPECT_EQ(std::string(run("a = AddSqrButton(10, 10, 100, 50, 0); b = AddRndButton(300, 300, 30, 0);"
                  "r = toString(a) # toString(b) # \",\" # toString(GetButton(50, 30, 0)) # \",\" #"
                  " toString(GetButton(310, 310, 0)) # \",\" # toString(GetButton(50, 30, 7));")
                  .asText()
                  .c_str()),
              "01,0,1,-1");
}

TEST_F(InterfaceCommands, ImageCommandsQueueAndRemove) {
    writeImage("white.png", 0xFFFFFFFF);
    // The first image gets index 0. Of the four draw calls, the one for image -1 is dropped, and
    // the scope and video calls take no image, so three requests remain. RemoveImage empties
    // texture slot 0 but leaves the queued request.
    EXPECT_EQ(run("i = AddImage(\"white.png\"); DrawImage(i, 10, 20, 30, 40, 0.5, 2.0, true);"
                  "DrawImage(-1, 10, 20, 30, 40, 0.0, 0.0, false); DrawScopeImage(1, 2, 3, 4, 0.0, 0.0, false);"
                  "DrawVideoImage(1, 2, 3, 4, 0.0, 0.0, false); RemoveImage(i); r = i;")
                  .asInt(),
              0);
    ASSERT_EQ(menu().requestCount(), 3);
    const ImageRequest& image = menu().request(0);
    // DrawImage's first four numbers land in height, width, x and y, in that order.
    EXPECT_EQ(image.height, 10);
    EXPECT_EQ(image.width, 20);
    EXPECT_EQ(image.x, 30);
    EXPECT_EQ(image.y, 40);
    EXPECT_FLOAT_EQ(image.rotation, 0.5f);
    EXPECT_FLOAT_EQ(image.z, 2.0f);
    EXPECT_TRUE(image.blend);
    EXPECT_TRUE(menu().request(1).scope);
    EXPECT_TRUE(menu().request(2).video);
    EXPECT_EQ(menu().texture(0), nullptr);
    // An image file that does not exist gives -1.
    EXPECT_EQ(run("r = AddImage(\"none.png\");").asInt(), -1);
}

TEST_F(InterfaceCommands, DrawOverlayWithMinusOneChangesNothing) {
    // -1 leaves the overlay request off; 3 turns it on and is stored as the index.
    run("DrawOverlay(-1);");
    EXPECT_FALSE(engine->overlayRequest);
    EXPECT_EQ(engine->overlayRequestIndex, -1);
    run("DrawOverlay(3);");
    EXPECT_TRUE(engine->overlayRequest);
    EXPECT_EQ(engine->overlayRequestIndex, 3);
}

}  // namespace

namespace {

// The demo game's menu script with its images: the menu draws its background, title and buttons,
// and in game mode the frame rate.
TEST_F(UiFixture, ShippedMenuScriptDrawsTheMenuAndTheFrameRate) {
    // Copies menu.s, the banner video, the background and every button_ texture from the source
    // tree's game folder. images counts the background and the buttons, which are the textures the
    // menu must end up with.
    const std::filesystem::path game = std::filesystem::path(ORVAL_SOURCE_DIR) / "game";
    std::filesystem::copy_file(game / "scripts" / "menu.s", root / "scripts" / "menu.s");
    std::filesystem::create_directories(root / "stream");
    std::filesystem::copy_file(game / "stream" / "menu_banner.avi", root / "stream" / "menu_banner.avi");
    int images = 1;
    std::filesystem::copy_file(game / "textures" / "menu_back.png", root / "textures" / "menu_back.png");
    for (const auto& entry : std::filesystem::directory_iterator(game / "textures")) {
        if (entry.path().filename().string().starts_with("button_")) {
            std::filesystem::copy_file(entry.path(), root / "textures" / entry.path().filename());
            ++images;
        }
    }
    ASSERT_TRUE(engine->loadMenuScript("menu.s"));
    // Any line logged from here on would come from the menu script's own commands.
    const std::size_t linesBefore = engine->messageLog.count();
    menu().update();
    menu().update();
    EXPECT_EQ(menu().textureCount(), images);
    // Play, Controls and Quit; the pause menu's three; the controls screen's Back.
    EXPECT_EQ(menu().buttons().count(), 7);
    // The background, the banner video and the main menu's three buttons.
    EXPECT_EQ(menu().requestCount(), 5);
    EXPECT_EQ(engine->fontQue->count(), 1);
    clear();
    // The centre pixel must differ from the black that clear left there.
    renderInterface(engine->interfaceFrame(), engine->overlayRequest);
    EXPECT_NE(at(frame(), 320, 240), 0u);

    // setOrder switches the script to its INGAME part; a smoothed frame time of 0.02 gives 1 /
    // 0.02 = 50 frames per second in the text.
    menu().script()->setOrder("INGAME");
    engine->smoothedFrameTime = 0.02;
    menu().update();
    ASSERT_EQ(engine->fontQue->count(), 1);
    EXPECT_EQ(engine->fontQue->request(0).text.view(), "FPS 50");
    // Every command the script calls exists: nothing was logged.
    EXPECT_EQ(engine->messageLog.count(), linesBefore) << engine->messageLog.lines().back();
}

}  // namespace
