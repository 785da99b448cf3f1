#pragma once

#include <array>

// The key numbers that scripts and "keyboard.ini" use are indices into these tables; the values are
// the key codes the devices report.
inline constexpr int kKeyCodeCount = 144;
inline constexpr int kVirtualKeyCount = 83;

// DirectInput key codes: the digits 0-9, then every other key name in alphabetical order.
const std::array<int, kKeyCodeCount>& keyCodeTable();
// Windows virtual-key codes in keyboard-row order, with the three mouse buttons among them.
const std::array<int, kVirtualKeyCount>& virtualKeyTable();
