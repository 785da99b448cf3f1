#pragma once

#include <bitset>
#include <cstdint>

#include "platform/InputSource.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Joystick;

namespace platform {

// Keyboard, mouse and the first game controller through SDL. The state functions read what the
// window's event pump last delivered; wheel turns and key and button presses between two reads are
// caught by an event watch, so the main loop's own event handling does not lose them, and a press
// released again before the next read still reads as down in that read. While the cursor is
// hidden the mouse reads in relative mode, for looking around.
class SdlInputSource final : public InputSource {
public:
    SdlInputSource() = default;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;
    ~SdlInputSource() override;

    bool openKeyboardAndMouse(SDL_Window* window) override;
    bool readKeyboard(KeyboardState& keys) override;
    bool readMouse(MouseState& mouse) override;
    CursorPosition cursor() override;
    int asyncKeyState(int virtualKey) override;
    bool openJoystick() override;
    bool readJoystick(JoystickState& joystick) override;

private:
    static int watchEvents(void* self, SDL_Event* event);
    void followCursorVisibility();
    bool isVirtualKeyHeld(int virtualKey) const;
    void readController(JoystickState& joystick) const;
    void readRawJoystick(JoystickState& joystick) const;

    bool watching_ = false;
    int wheel_ = 0;
    std::bitset<256> pressedSinceQuery_;
    // Presses since the last snapshot, by DirectInput key code and by SDL button mask.
    std::bitset<256> keysPressedSinceRead_;
    std::uint32_t buttonsPressedSinceRead_ = 0;
    bool joystickSubsystem_ = false;
    _SDL_GameController* controller_ = nullptr;
    _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace platform
