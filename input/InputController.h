#pragma once

#include <memory>
#include <string>

#include "input/KeyBindings.h"
#include "platform/InputSource.h"

struct SDL_Window;

// Keyboard, mouse and joystick snapshots taken when scripts ask for them, the key queries scripts
// make by table index, and the key bindings kept in "keyboard.ini". Nothing here polls by itself.
class InputController {
public:
    static constexpr float kDefaultMouseSensitivity = 50.0f;

    explicit InputController(std::unique_ptr<platform::InputSource> source);

    // Keyboard and mouse of the window, the bindings from `bindingsPath` (defaults when it cannot be
    // opened), and the mouse values centred on the screen. False when a device cannot be opened.
    bool initialiseInput(SDL_Window* window, int screenWidth, int screenHeight, std::string bindingsPath);
    bool findJoystick();
    // 3 keyboard, mouse and joystick; 2 keyboard and mouse; 1 keyboard; else 0 with a joystick, -1 without.
    int controlOptions() const;

    // The main loop starts a frame: a recorded play moves on to it.
    void beginFrame() { source_->beginFrame(); }

    // Keyboard; an index outside the key-code table is never down.
    void pollKeyboard();
    bool checkKey(int index) const;
    int firstKeyDown();
    bool isBindingDown(Binding binding) const { return checkKey(bindings_[binding]); }

    // Virtual keys: down now or pressed since the key's previous query; the first one down now.
    bool isVirtualKeyDown(int index);
    int firstVirtualKeyDown();

    // Mouse: does nothing before initialisation.
    void pollMouse();
    int firstMouseButtonDown() const;
    int mouseDeltaX() const { return delta_.x; }
    int mouseDeltaY() const { return delta_.y; }
    int mouseWheel() const { return delta_.wheel; }
    int previousMouseDeltaX() const { return previousDelta_.x; }
    int previousMouseDeltaY() const { return previousDelta_.y; }
    int previousMouseWheel() const { return previousDelta_.wheel; }
    int cursorX() const { return cursor_.x; }
    int cursorY() const { return cursor_.y; }

    // Joystick: false, -1 or centred axes while none is found.
    bool pollJoystick();
    int joystickX() const { return joystick_.x; }
    int joystickY() const { return joystick_.y; }
    int joystickZ() const { return joystick_.z; }
    int joystickRotationZ() const { return joystick_.rz; }
    bool isJoystickButtonDown(int button) const;
    int firstJoystickButtonDown() const;

    // Writes the control choice and the bindings to the file they were read from.
    bool saveBindings() const;

    KeyBindings& bindings() { return bindings_; }
    const KeyBindings& bindings() const { return bindings_; }
    float mouseSensitivity = kDefaultMouseSensitivity;

private:
    struct MouseDelta {
        int x = 0;
        int y = 0;
        int wheel = 0;
    };

    std::unique_ptr<platform::InputSource> source_;
    bool keyboardReady_ = false;
    bool mouseReady_ = false;
    bool joystickFound_ = false;
    std::string bindingsPath_;
    KeyBindings bindings_;
    platform::KeyboardState keys_{};
    platform::MouseState mouse_;
    MouseDelta delta_;
    MouseDelta previousDelta_;
    platform::CursorPosition cursor_;
    platform::JoystickState joystick_;
};
