/*
 * Starts a whole Engine in the EngineFixture's folder and checks that start-up loads
 * data/keyboard.ini into the controller and logs a missing joystick. The file sets control choice
 * 2 and Fire to 7, and Escape keeps its default of 35. The engine lives in an inner block, so it
 * is destroyed before errors.log is read. Whether a joystick was found decides whether the
 * missing-joystick line must come before the success line or not appear at all.
 */
#include <algorithm>

#include "engine/EngineFixture.h"
#include "input/InputController.h"

namespace {

TEST_F(EngineFixture, StartUpReadsTheKeyBindingsAndNotesAMissingJoystick) {
    useDevice(true);
    writeFile("data/keyboard.ini", "2 7 ");
    bool joystickFound = false;
    {
        Engine engine(root.string());
        engine.mainLoop(platformWith(1), 64, 64, false);
        ASSERT_NE(engine.input, nullptr);
        EXPECT_EQ(engine.input->bindings().controlChoice, 2);
        EXPECT_EQ(engine.input->bindings()[Binding::Fire], 7);
        EXPECT_EQ(engine.input->bindings()[Binding::Escape], 35);
        EXPECT_GE(engine.input->controlOptions(), 2);
        joystickFound = engine.joystickFound;
    }
    const std::vector<std::string> log = readLines("errors.log");
    const auto noJoystick = std::find(log.begin(), log.end(), "No JoyStick Found.");
    const auto started = std::find(log.begin(), log.end(), "Engine Initiated Successfully.");
    ASSERT_NE(started, log.end());
    if (joystickFound) {
        EXPECT_EQ(noJoystick, log.end());
    } else {
        EXPECT_LT(noJoystick, started);
    }
}

}  // namespace
