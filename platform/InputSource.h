#pragma once

#include <array>
#include <cstdint>

struct SDL_Window;

namespace platform {

// One byte per DirectInput key code; nonzero while the key is down.
using KeyboardState = std::array<std::uint8_t, 256>;

// Relative motion since the previous read and the button bytes (high bit set while down), in the
// button order left, right, middle, fourth.
struct MouseState {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t wheel = 0;  // 120 per notch, away from the user positive
    std::array<std::uint8_t, 4> buttons{};
};

struct CursorPosition {
    int x = 0;
    int y = 0;
};

// Axes run 0..65535 with the centre at 32767; a centred point-of-view hat reads 0xFFFFFFFF, any other
// direction is hundredths of a degree clockwise from up. 80 bytes, as the data it stands for.
struct JoystickState {
    std::int32_t x = 32767;
    std::int32_t y = 32767;
    std::int32_t z = 32767;
    std::int32_t rx = 32767;
    std::int32_t ry = 32767;
    std::int32_t rz = 32767;
    std::array<std::int32_t, 2> sliders{};
    std::array<std::uint32_t, 4> pointOfView{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    std::array<std::uint8_t, 32> buttons{};
};
static_assert(sizeof(JoystickState) == 80);

// The devices the input controller reads. The SDL implementation reads the real ones; tests supply
// their own snapshots.
class InputSource {
public:
    static constexpr int kAsyncDown = 0x8000;       // the key is down now
    static constexpr int kAsyncPressedSince = 0x1;  // it went down since the previous query of it

    virtual ~InputSource() = default;

    // A new frame of the main loop begins; devices that are read live have nothing to do.
    virtual void beginFrame() {}

    // Keyboard and mouse of the game window; false when they cannot be read.
    virtual bool openKeyboardAndMouse(SDL_Window* window) = 0;
    // False leaves `keys` as it was.
    virtual bool readKeyboard(KeyboardState& keys) = 0;
    virtual bool readMouse(MouseState& mouse) = 0;
    // The cursor in the window's client coordinates.
    virtual CursorPosition cursor() = 0;
    // A Windows virtual-key code's state as kAsyncDown | kAsyncPressedSince bits; querying a key
    // clears its pressed-since bit.
    virtual int asyncKeyState(int virtualKey) = 0;

    // Takes the first attached game controller; false when there is none.
    virtual bool openJoystick() = 0;
    // False when no joystick is open or it can no longer be read.
    virtual bool readJoystick(JoystickState& joystick) = 0;
};

}  // namespace platform
