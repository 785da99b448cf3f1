#include "platform/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>

#include "platform/KeyCodeMap.h"

namespace platform {

namespace {

constexpr std::uint8_t kDown = 0x80;
constexpr int kWheelNotch = 120;
constexpr std::uint32_t kHatCentred = 0xFFFFFFFFu;

// SDL's signed axis to the 0..65535 range that game data expects, centre near 32767.
std::int32_t unsignedAxis(Sint16 value) { return static_cast<std::int32_t>(value) + 32768; }

// Hundredths of a degree clockwise from up, as hats report in game data.
std::uint32_t hatAngle(bool up, bool right, bool down, bool left) {
    if (up && right) return 4500;
    if (right && down) return 13500;
    if (down && left) return 22500;
    if (left && up) return 31500;
    if (up) return 0;
    if (right) return 9000;
    if (down) return 18000;
    if (left) return 27000;
    return kHatCentred;
}

std::uint8_t buttonByte(bool down) { return down ? kDown : 0; }

}  // namespace

SdlInputSource::~SdlInputSource() {
    if (watching_) SDL_DelEventWatch(&SdlInputSource::watchEvents, this);
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
    if (joystickSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlInputSource::watchEvents(void* self, SDL_Event* event) {
    auto& source = *static_cast<SdlInputSource*>(self);
    int virtualKey = 0;
    if (event->type == SDL_MOUSEWHEEL) {
        const int notches = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event->wheel.y : event->wheel.y;
        source.wheel_ += notches * kWheelNotch;
    } else if (event->type == SDL_KEYDOWN) {
        virtualKey = virtualKeyOf(event->key.keysym.scancode);
        const int code = directInputCodeOf(event->key.keysym.scancode);
        if (code > 0) source.keysPressedSinceRead_.set(static_cast<std::size_t>(code));
    } else if (event->type == SDL_MOUSEBUTTONDOWN) {
        virtualKey = virtualKeyOfMouseButton(event->button.button);
        source.buttonsPressedSinceRead_ |= SDL_BUTTON(event->button.button);
    }
    if (virtualKey > 0) source.pressedSinceQuery_.set(static_cast<std::size_t>(virtualKey));
    return 1;
}

bool SdlInputSource::openKeyboardAndMouse(SDL_Window* window) {
    if (!window || SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    if (!watching_) SDL_AddEventWatch(&SdlInputSource::watchEvents, this);
    watching_ = true;
    // Motion gathered before the game asked for it is not the player's.
    SDL_GetRelativeMouseState(nullptr, nullptr);
    return true;
}

// A key that went down and up again between two reads reads as down once: a quick tap is still a
// press for a game that looks at its keys once a frame.
bool SdlInputSource::readKeyboard(KeyboardState& keys) {
    int count = 0;
    const Uint8* held = SDL_GetKeyboardState(&count);
    keys.fill(0);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (!held[scancode]) continue;
        const int code = directInputCodeOf(static_cast<SDL_Scancode>(scancode));
        if (code > 0) keys[static_cast<std::size_t>(code)] = kDown;
    }
    for (std::size_t code = 0; code < keys.size(); ++code) {
        if (keysPressedSinceRead_[code]) keys[code] = kDown;
    }
    keysPressedSinceRead_.reset();
    return true;
}

// A hidden cursor means the game has taken the mouse to look around: relative mode then reports
// motion without end, where a cursor would stop at the window's edge, and keeps the pointer inside
// the window. Showing the cursor again gives the pointer back.
void SdlInputSource::followCursorVisibility() {
    const bool capture = SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
    if (capture == (SDL_GetRelativeMouseMode() == SDL_TRUE)) return;
    // A platform without relative mode keeps reporting motion within the window.
    if (SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE) != 0) return;
    // The jump of the switch itself is not the player's motion.
    SDL_GetRelativeMouseState(nullptr, nullptr);
}

// As with keys, a click whose press and release both fall between two reads reads as held once.
bool SdlInputSource::readMouse(MouseState& mouse) {
    followCursorVisibility();
    int x = 0;
    int y = 0;
    const Uint32 buttons = SDL_GetRelativeMouseState(&x, &y) | buttonsPressedSinceRead_;
    buttonsPressedSinceRead_ = 0;
    mouse.x = x;
    mouse.y = y;
    mouse.wheel = wheel_;
    wheel_ = 0;
    mouse.buttons = {buttonByte(buttons & SDL_BUTTON_LMASK), buttonByte(buttons & SDL_BUTTON_RMASK),
                     buttonByte(buttons & SDL_BUTTON_MMASK), buttonByte(buttons & SDL_BUTTON_X1MASK)};
    return true;
}

CursorPosition SdlInputSource::cursor() {
    CursorPosition position;
    SDL_GetMouseState(&position.x, &position.y);
    return position;
}

bool SdlInputSource::isVirtualKeyHeld(int virtualKey) const {
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    for (int button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button) {
        if (virtualKeyOfMouseButton(button) == virtualKey) return (buttons & SDL_BUTTON(button)) != 0;
    }
    int count = 0;
    const Uint8* held = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (held[scancode] && virtualKeyOf(static_cast<SDL_Scancode>(scancode)) == virtualKey) return true;
    }
    return false;
}

int SdlInputSource::asyncKeyState(int virtualKey) {
    if (virtualKey <= 0 || virtualKey >= static_cast<int>(pressedSinceQuery_.size())) return 0;
    const auto slot = static_cast<std::size_t>(virtualKey);
    const int state = (isVirtualKeyHeld(virtualKey) ? kAsyncDown : 0) | (pressedSinceQuery_[slot] ? kAsyncPressedSince : 0);
    pressedSinceQuery_.reset(slot);
    return state;
}

bool SdlInputSource::openJoystick() {
    if (!joystickSubsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        joystickSubsystem_ = true;
    }
    if (controller_ || joystick_) return true;
    if (SDL_NumJoysticks() < 1) return false;
    if (SDL_IsGameController(0)) {
        controller_ = SDL_GameControllerOpen(0);
    } else {
        joystick_ = SDL_JoystickOpen(0);
    }
    return controller_ || joystick_;
}

// Sticks as a generic pad reports them: left stick x and y, right stick z and z-rotation, the
// triggers on the two remaining rotations.
void SdlInputSource::readController(JoystickState& joystick) const {
    auto axis = [this](SDL_GameControllerAxis which) { return SDL_GameControllerGetAxis(controller_, which); };
    joystick.x = unsignedAxis(axis(SDL_CONTROLLER_AXIS_LEFTX));
    joystick.y = unsignedAxis(axis(SDL_CONTROLLER_AXIS_LEFTY));
    joystick.z = unsignedAxis(axis(SDL_CONTROLLER_AXIS_RIGHTX));
    joystick.rz = unsignedAxis(axis(SDL_CONTROLLER_AXIS_RIGHTY));
    joystick.rx = static_cast<std::int32_t>(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)) * 2;
    joystick.ry = static_cast<std::int32_t>(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) * 2;
    auto pressed = [this](SDL_GameControllerButton which) { return SDL_GameControllerGetButton(controller_, which) != 0; };
    joystick.pointOfView[0] = hatAngle(pressed(SDL_CONTROLLER_BUTTON_DPAD_UP), pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                                       pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN), pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    const int buttons = std::min<int>(SDL_CONTROLLER_BUTTON_MAX, static_cast<int>(joystick.buttons.size()));
    for (int button = 0; button < buttons; ++button) {
        joystick.buttons[static_cast<std::size_t>(button)] =
            buttonByte(pressed(static_cast<SDL_GameControllerButton>(button)));
    }
}

void SdlInputSource::readRawJoystick(JoystickState& joystick) const {
    std::int32_t* const axes[] = {&joystick.x, &joystick.y, &joystick.z, &joystick.rx, &joystick.ry, &joystick.rz};
    const int axisCount = std::min(SDL_JoystickNumAxes(joystick_), 6);
    for (int axis = 0; axis < axisCount; ++axis) *axes[axis] = unsignedAxis(SDL_JoystickGetAxis(joystick_, axis));
    const int hatCount = std::min(SDL_JoystickNumHats(joystick_), 4);
    for (int hat = 0; hat < hatCount; ++hat) {
        const Uint8 state = SDL_JoystickGetHat(joystick_, hat);
        joystick.pointOfView[static_cast<std::size_t>(hat)] = hatAngle(state & SDL_HAT_UP, state & SDL_HAT_RIGHT,
                                                                        state & SDL_HAT_DOWN, state & SDL_HAT_LEFT);
    }
    const int buttonCount = std::min(SDL_JoystickNumButtons(joystick_), static_cast<int>(joystick.buttons.size()));
    for (int button = 0; button < buttonCount; ++button) {
        joystick.buttons[static_cast<std::size_t>(button)] = buttonByte(SDL_JoystickGetButton(joystick_, button));
    }
}

bool SdlInputSource::readJoystick(JoystickState& joystick) {
    if (!controller_ && !joystick_) return false;
    SDL_GameControllerUpdate();
    if (controller_) {
        if (!SDL_GameControllerGetAttached(controller_)) return false;
        readController(joystick);
    } else {
        if (!SDL_JoystickGetAttached(joystick_)) return false;
        readRawJoystick(joystick);
    }
    return true;
}

}  // namespace platform
