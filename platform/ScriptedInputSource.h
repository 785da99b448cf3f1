#pragma once

#include <array>
#include <bitset>
#include <cstddef>

#include "platform/InputScript.h"
#include "platform/InputSource.h"

namespace platform {

// Plays an input script back as the keyboard and mouse, frame by frame, so a whole game can be
// driven without a player or a display. A key or button that went down since the previous read reads
// as down once even when it was released in the same frame, as a quick tap on real devices does.
// There is no joystick.
class ScriptedInputSource final : public InputSource {
public:
    explicit ScriptedInputSource(InputScript script) : script_(std::move(script)) {}

    void beginFrame() override;
    bool openKeyboardAndMouse(SDL_Window* window) override;
    bool readKeyboard(KeyboardState& keys) override;
    bool readMouse(MouseState& mouse) override;
    CursorPosition cursor() override { return cursor_; }
    int asyncKeyState(int virtualKey) override;
    bool openJoystick() override { return false; }
    bool readJoystick(JoystickState&) override { return false; }

private:
    static constexpr std::size_t kButtons = 3;

    void apply(const InputEvent& event);

    InputScript script_;
    std::size_t next_ = 0;
    int frame_ = 0;
    std::bitset<256> keysHeld_;
    std::bitset<256> keysPressedSinceRead_;
    std::bitset<256> virtualPressedSinceQuery_;
    std::array<bool, kButtons> buttonsHeld_{};
    std::array<bool, kButtons> buttonsPressedSinceRead_{};
    int motionX_ = 0;
    int motionY_ = 0;
    CursorPosition cursor_;
};

}  // namespace platform
