/*
 * Replays the script's events into held and pressed-since sets on each beginFrame, and the read
 * functions turn those sets into device snapshots. Reading the keyboard or mouse clears that
 * device's pressed-since set, while asyncKeyState clears only its own virtual key's bit. So the
 * two kinds of reader do not use up each other's presses.
 */
#include "platform/ScriptedInputSource.h"

#include "platform/KeyCodeMap.h"

namespace platform {
namespace {

constexpr std::uint8_t kDown = 0x80;
constexpr int kButtonVirtualKeys[] = {1, 2, 4};  // left, right, middle

// Maps DirectInput codes to virtual keys by way of the scancode; codes that no row carries give 0.
int virtualKeyOfDirectInputCode(int code) { return virtualKeyOf(scancodeOfDirectInputCode(code)); }

}  // namespace

// frame_ is 1 on the first call. Because next_ only moves forward, events must be sorted by frame.
// Every event at or before the current frame is applied, so an event for frame 0 runs on the first
// frame.
void ScriptedInputSource::beginFrame() {
    ++frame_;
    for (; next_ < script_.events.size() && script_.events[next_].frame <= frame_; ++next_) apply(script_.events[next_]);
}

void ScriptedInputSource::apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Key: {
            const auto code = static_cast<std::size_t>(event.code);
            keysHeld_.set(code, event.down);
            if (!event.down) break;
            keysPressedSinceRead_.set(code);
            if (const int virtualKey = virtualKeyOfDirectInputCode(event.code); virtualKey > 0) {
                virtualPressedSinceQuery_.set(static_cast<std::size_t>(virtualKey));
            }
            break;
        }
        case InputEvent::Kind::Button: {
            const auto button = static_cast<std::size_t>(event.code);
            buttonsHeld_[button] = event.down;
            if (!event.down) break;
            buttonsPressedSinceRead_[button] = true;
            virtualPressedSinceQuery_.set(static_cast<std::size_t>(kButtonVirtualKeys[button]));
            break;
        }
        case InputEvent::Kind::Motion:
            motionX_ += event.x;
            motionY_ += event.y;
            break;
        case InputEvent::Kind::Cursor: cursor_ = {event.x, event.y}; break;
    }
}

bool ScriptedInputSource::openKeyboardAndMouse(SDL_Window*) { return true; }

bool ScriptedInputSource::readKeyboard(KeyboardState& keys) {
    // A key tapped and released within one frame is in keysPressedSinceRead_ but not in keysHeld_,
    // so it reads as down exactly once.
    const std::bitset<256> down = keysHeld_ | keysPressedSinceRead_;
    keysPressedSinceRead_.reset();
    for (std::size_t code = 0; code < keys.size(); ++code) keys[code] = down[code] ? kDown : 0;
    return true;
}

bool ScriptedInputSource::readMouse(MouseState& mouse) {
    mouse.x = motionX_;
    mouse.y = motionY_;
    mouse.wheel = 0;
    motionX_ = 0;
    motionY_ = 0;
    for (std::size_t button = 0; button < kButtons; ++button) {
        mouse.buttons[button] = buttonsHeld_[button] || buttonsPressedSinceRead_[button] ? kDown : 0;
        buttonsPressedSinceRead_[button] = false;
    }
    // The slot after the three scripted buttons always reads up.
    mouse.buttons[kButtons] = 0;
    return true;
}

int ScriptedInputSource::asyncKeyState(int virtualKey) {
    // A virtual key counts as held when a held button or held key maps to it, so 16 is held while
    // either shift code, 0x2A or 0x36, is down.
    if (virtualKey <= 0 || virtualKey >= static_cast<int>(virtualPressedSinceQuery_.size())) return 0;
    bool held = false;
    for (std::size_t button = 0; button < kButtons; ++button) {
        held = held || (buttonsHeld_[button] && kButtonVirtualKeys[button] == virtualKey);
    }
    for (std::size_t code = 0; code < keysHeld_.size() && !held; ++code) {
        held = keysHeld_[code] && virtualKeyOfDirectInputCode(static_cast<int>(code)) == virtualKey;
    }
    const auto slot = static_cast<std::size_t>(virtualKey);
    const int state = (held ? kAsyncDown : 0) | (virtualPressedSinceQuery_[slot] ? kAsyncPressedSince : 0);
    virtualPressedSinceQuery_.reset(slot);
    return state;
}

}  // namespace platform
