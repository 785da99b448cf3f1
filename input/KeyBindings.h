#pragma once

#include <array>
#include <string>

// The named key slots, in their order in "keyboard.ini". Each holds an index into the key-code table.
enum class Binding {
    Fire, StrafeLeft, StrafeRight, MoveStraight, MoveBack, TurnLeft, TurnRight, SwitchWeapon, ZoomIn,
    ZoomOut, LookUp, LookDown, Menu, Start, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, PeekLeft, PeekRight,
    Jump, Crouch, Action, Escape,
};
inline constexpr int kBindingCount = 24;

// What "keyboard.ini" holds: the control choice, then the 24 slots.
struct KeyBindings {
    int controlChoice = 1;
    std::array<int, kBindingCount> slots = defaultSlots();

    int& operator[](Binding binding) { return slots[static_cast<std::size_t>(binding)]; }
    int operator[](Binding binding) const { return slots[static_cast<std::size_t>(binding)]; }

    static std::array<int, kBindingCount> defaultSlots();
};

// Reads whitespace-separated numbers in the file's order, each taken as read (no range test). A
// value the file does not reach keeps what `bindings` held. False when the file cannot be opened.
bool readKeyBindings(const std::string& path, KeyBindings& bindings);
// Each value followed by one space, no newline; false when the file cannot be written.
bool writeKeyBindings(const std::string& path, const KeyBindings& bindings);
