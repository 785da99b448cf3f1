#pragma once

#include <set>

#include "platform/InputSource.h"

// Devices whose state the test writes. Virtual keys behave like the platform's: a key queried after
// a tap reports the tap once.
class FakeInputSource final : public platform::InputSource {
public:
    bool openKeyboardAndMouse(SDL_Window*) override { return opens; }
    bool readKeyboard(platform::KeyboardState& out) override {
        if (!keyboardReadable) return false;
        out = keys;
        return true;
    }
    bool readMouse(platform::MouseState& out) override {
        out = mouse;
        return true;
    }
    platform::CursorPosition cursor() override { return cursorAt; }
    int asyncKeyState(int virtualKey) override {
        const int state = (held.count(virtualKey) ? kAsyncDown : 0) | (tapped.count(virtualKey) ? kAsyncPressedSince : 0);
        tapped.erase(virtualKey);
        return state;
    }
    bool openJoystick() override { return joystickAttached; }
    bool readJoystick(platform::JoystickState& out) override {
        if (!joystickAttached) return false;
        out = joystick;
        return true;
    }

    void press(int directInputCode) { keys[static_cast<std::size_t>(directInputCode)] = 0x80; }
    void release(int directInputCode) { keys[static_cast<std::size_t>(directInputCode)] = 0; }

    bool opens = true;
    bool keyboardReadable = true;
    platform::KeyboardState keys{};
    platform::MouseState mouse;
    platform::CursorPosition cursorAt;
    std::set<int> held;    // virtual keys down now
    std::set<int> tapped;  // virtual keys pressed since their last query
    bool joystickAttached = false;
    platform::JoystickState joystick;
};
