/*
 * Starts a real Engine over a game root holding a written menu script and runs mainLoop on a 64 x
 * 64 screen to check start-up. A valid script leaves the font list, font queue, overlay and menu
 * managers created, the font capacity taken from config.maxFonts, and the script on order INIT. A
 * script of just "}" logs the script error, its path and a failure line, and never the success
 * line.
 */
#include <algorithm>

#include "engine/EngineFixture.h"
#include "ui/FontList.h"
#include "ui/FontQue.h"
#include "ui/MenuManager.h"
#include "ui/OverlayManager.h"
#include "binding/GameScript.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(EngineFixture, StartUpCreatesTheInterfaceAndLoadsTheMenuScript) {
    useDevice(true);
    std::filesystem::create_directories(root / "scripts");
    writeFile("scripts/menu.s", "Menu { INIT [() { }] }");
    Engine engine(root.string());
    engine.mainLoop(platformWith(1), 64, 64, false);
    ASSERT_TRUE(engine.fonts && engine.fontQue && engine.overlayManager && engine.menuManager);
    EXPECT_EQ(engine.fonts->capacity(), engine.config.maxFonts);
    ASSERT_NE(engine.menuManager->script(), nullptr);
    EXPECT_STREQ(engine.menuManager->script()->order().c_str(), "INIT");
    EXPECT_NE(engine.overlayManager->quads().viewport(), nullptr);
}

TEST_F(EngineFixture, BrokenMenuScriptEndsTheStartUp) {
    useDevice(true);
    std::filesystem::create_directories(root / "scripts");
    writeFile("scripts/menu.s", "}");
    {
        Engine engine(root.string());
        engine.mainLoop(platformWith(1), 64, 64, false);
    }
    const Lines log = readLines("errors.log");
    const Lines expected{"Could Not Menu Script", (root / "scripts" / "menu.s").string(), "Could Not Load MENU Script."};
    // std::search needs the three lines together and in this order.
    EXPECT_NE(std::search(log.begin(), log.end(), expected.begin(), expected.end()), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "Engine Initiated Successfully."), log.end());
}

}  // namespace
