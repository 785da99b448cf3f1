#pragma once

#include <SDL_scancode.h>

namespace platform {

// SDL's physical key positions against the two key numberings that game data and scripts keep:
// DirectInput key codes (the keyboard's scan codes, 0x80 added for extended keys) and Windows
// virtual-key codes. Keys without a counterpart answer 0 or SDL_SCANCODE_UNKNOWN.
int directInputCodeOf(SDL_Scancode scancode);
SDL_Scancode scancodeOfDirectInputCode(int code);
int virtualKeyOf(SDL_Scancode scancode);
// Virtual-key codes of the mouse buttons (SDL_BUTTON_LEFT ...); 0 for others.
int virtualKeyOfMouseButton(int sdlButton);

}  // namespace platform
