#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/SdlInputSource.h"

namespace {

// The SDL devices on a hidden offscreen window. Events pushed into SDL's queue reach the source's
// watch as the window system's own would; the main loop's handling of the queue must not lose them.
class SdlInputSourceTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("orval input test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        ASSERT_TRUE(source.openKeyboardAndMouse(window));
    }
    void TearDown() override {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static void push(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // as if the main loop had taken them
    }

    SDL_Window* window = nullptr;
    platform::SdlInputSource source;
};

TEST_F(SdlInputSourceTest, WheelTurnsAddUpUntilTheNextRead) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    push(wheel);
    wheel.wheel.y = -1;
    push(wheel);
    platform::MouseState mouse;
    ASSERT_TRUE(source.readMouse(mouse));
    EXPECT_EQ(mouse.wheel, 120);
    ASSERT_TRUE(source.readMouse(mouse));
    EXPECT_EQ(mouse.wheel, 0);
}

TEST_F(SdlInputSourceTest, KeyAndButtonPressesAreReportedOncePerKey) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    push(key);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    push(button);

    EXPECT_EQ(source.asyncKeyState('A'), 0);
    EXPECT_EQ(source.asyncKeyState(32), platform::InputSource::kAsyncPressedSince);
    EXPECT_EQ(source.asyncKeyState(32), 0);
    EXPECT_EQ(source.asyncKeyState(2), platform::InputSource::kAsyncPressedSince);
    EXPECT_EQ(source.asyncKeyState(2), 0);
    for (const int outside : {0, -5, 256}) EXPECT_EQ(source.asyncKeyState(outside), 0) << outside;
}

// A press released before the game next looks is still seen, once, in that look: a quick click on a
// menu button or a tap of a key between two frames is not lost.
TEST_F(SdlInputSourceTest, PressAndReleaseBetweenTwoReadsReadsAsDownOnce) {
    SDL_Event key{};
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_Event button{};
    button.button.button = SDL_BUTTON_LEFT;
    for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
        key.type = type;
        push(key);
    }
    for (const Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
        button.type = type;
        push(button);
    }
    constexpr std::size_t kSpaceCode = 57;
    platform::KeyboardState keys{};
    platform::MouseState mouse;
    ASSERT_TRUE(source.readKeyboard(keys));
    ASSERT_TRUE(source.readMouse(mouse));
    EXPECT_EQ(keys[kSpaceCode], 0x80);
    EXPECT_EQ(mouse.buttons[0], 0x80);
    EXPECT_EQ(mouse.buttons[1], 0);
    ASSERT_TRUE(source.readKeyboard(keys));
    ASSERT_TRUE(source.readMouse(mouse));
    EXPECT_EQ(keys[kSpaceCode], 0);
    EXPECT_EQ(mouse.buttons[0], 0);
}

TEST(SdlInputSource, NoWindowNoDevices) {
    platform::SdlInputSource source;
    EXPECT_FALSE(source.openKeyboardAndMouse(nullptr));
    platform::JoystickState joystick;
    EXPECT_FALSE(source.readJoystick(joystick));  // none was opened
}

}  // namespace
