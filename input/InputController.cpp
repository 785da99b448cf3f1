/*
 * Wraps a platform InputSource and keeps snapshot state for scripts. initialiseInput must succeed
 * before pollMouse does anything, and findJoystick must succeed before pollJoystick reads
 * anything. Keyboard, mouse and joystick values are read only when pollKeyboard, pollMouse or
 * pollJoystick is called, and the query methods answer from those stored snapshots. The exceptions
 * are the virtual-key queries and firstKeyDown, which read the source themselves. Key bindings are
 * loaded at initialisation, and saveBindings writes them back to the same path.
 */
#include "input/InputController.h"

#include "input/KeyCodeTables.h"

namespace {

constexpr int kMouseButtonsReported = 3;  // the fourth button is read but never reported
constexpr std::uint8_t kMouseButtonDown = 0x80;
// The pressed-since bits of a key state count as down, so a tap between two queries is not missed.
constexpr int kDownOrPressedMask = 0x8000F;

// Key states arrive as 16-bit values; widening keeps their sign, as the mask above expects.
int widenedKeyState(int state) { return static_cast<std::int16_t>(state); }

}  // namespace

InputController::InputController(std::unique_ptr<platform::InputSource> source) : source_(std::move(source)) {}

bool InputController::initialiseInput(SDL_Window* window, int screenWidth, int screenHeight,
                                      std::string bindingsPath) {
    // A failed open returns before the path, the bindings or the ready flags change.
    if (!source_->openKeyboardAndMouse(window)) return false;
    bindingsPath_ = std::move(bindingsPath);
    // Reset to defaults first, so a missing file, or slots the file does not reach, get default
    // values rather than ones left from an earlier call.
    bindings_ = KeyBindings{};
    readKeyBindings(bindingsPath_, bindings_);
    keyboardReady_ = true;
    mouseReady_ = true;
    // Current and previous values both start at the centre until pollMouse reads real ones; e.g.
    // 800 x 600 gives 400, 300 with a wheel of 0.
    const MouseDelta centre{screenWidth / 2, screenHeight / 2, 0};
    delta_ = centre;
    previousDelta_ = centre;
    cursor_ = {centre.x, centre.y};
    return true;
}

bool InputController::findJoystick() {
    joystickFound_ = source_->openJoystick();
    return joystickFound_;
}

int InputController::controlOptions() const {
    if (keyboardReady_ && mouseReady_ && joystickFound_) return 3;
    if (keyboardReady_ && mouseReady_) return 2;
    if (keyboardReady_) return 1;
    return joystickFound_ ? 0 : -1;
}

void InputController::pollKeyboard() {
    // A failed read keeps the previous snapshot for this frame.
    source_->readKeyboard(keys_);
}

bool InputController::checkKey(int index) const {
    if (index < 0 || index >= kKeyCodeCount) return false;
    // The script index goes through keyCodeTable to a position in the keyboard snapshot, so the
    // answer reflects the last pollKeyboard.
    return keys_[static_cast<std::size_t>(keyCodeTable()[static_cast<std::size_t>(index)])] != 0;
}

int InputController::firstKeyDown() {
    // Polls first, so the lowest index that is down comes from a fresh snapshot.
    pollKeyboard();
    for (int index = 0; index < kKeyCodeCount; ++index) {
        if (checkKey(index)) return index;
    }
    return -1;
}

bool InputController::isVirtualKeyDown(int index) {
    if (index < 0 || index >= kVirtualKeyCount) return false;
    const int state = source_->asyncKeyState(virtualKeyTable()[static_cast<std::size_t>(index)]);
    return (widenedKeyState(state) & kDownOrPressedMask) != 0;
}

int InputController::firstVirtualKeyDown() {
    for (int index = 0; index < kVirtualKeyCount; ++index) {
        // Tests only the sign. Widening makes the 0x8000 down bit negative, e.g. 0x8001 becomes
        // -32767, so a key that was only pressed since its previous query is not reported here.
        if (widenedKeyState(source_->asyncKeyState(virtualKeyTable()[static_cast<std::size_t>(index)])) < 0) {
            return index;
        }
    }
    return -1;
}

void InputController::pollMouse() {
    if (!mouseReady_) return;
    // Shifted before the read, so when readMouse fails, the previous and current values are equal
    // for this frame. The cursor is updated either way.
    previousDelta_ = delta_;
    if (source_->readMouse(mouse_)) delta_ = {mouse_.x, mouse_.y, mouse_.wheel};
    cursor_ = source_->cursor();
}

int InputController::firstMouseButtonDown() const {
    for (int button = 0; button < kMouseButtonsReported; ++button) {
        // Bit 0x80 of a button byte means down, and the lowest button that is down is returned.
        if (mouse_.buttons[static_cast<std::size_t>(button)] & kMouseButtonDown) return button;
    }
    return -1;
}

bool InputController::pollJoystick() {
    // Short-circuits, so the source is never asked to read a joystick that findJoystick did not
    // open.
    return joystickFound_ && source_->readJoystick(joystick_);
}

bool InputController::isJoystickButtonDown(int button) const {
    if (!joystickFound_ || button < 0 || button >= static_cast<int>(joystick_.buttons.size())) return false;
    return joystick_.buttons[static_cast<std::size_t>(button)] != 0;
}

int InputController::firstJoystickButtonDown() const {
    for (int button = 0; button < static_cast<int>(joystick_.buttons.size()); ++button) {
        if (isJoystickButtonDown(button)) return button;
    }
    return -1;
}

bool InputController::saveBindings() const {
    // An empty path, as before initialiseInput, gives false without touching any file.
    return !bindingsPath_.empty() && writeKeyBindings(bindingsPath_, bindings_);
}
