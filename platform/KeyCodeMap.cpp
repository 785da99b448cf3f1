/*
 * Translates between SDL scancodes and the two key numberings through one constant table. Each row
 * holds a scancode with its DirectInput code and its virtual-key code, where 0 stands for none.
 * The lookups by scancode share one linear scan that takes the first matching row, and the reverse
 * lookup by DirectInput code walks the same table on its own. Mouse buttons go through a separate
 * switch because they have no scancode.
 */
#include "platform/KeyCodeMap.h"

#include <SDL_mouse.h>


namespace platform {

namespace {

// One physical key in both numberings. Several rows share a virtual-key code: both shifts give 16,
// both Ctrl keys 17, both Alt keys 18, and Return and keypad Enter both give 13. So a virtual-key
// code alone cannot say which of those keys was pressed.
struct KeyCodes {
    SDL_Scancode scancode;
    int directInput;  // 0: none
    int virtualKey;   // 0: none
};

// Letters and digits are listed by hand with the rest: their SDL, DirectInput and virtual-key orders
// all differ, and one visible table is easier to check against a keyboard than three formulas.
constexpr KeyCodes kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, 27},
    {SDL_SCANCODE_1, 0x02, '1'}, {SDL_SCANCODE_2, 0x03, '2'}, {SDL_SCANCODE_3, 0x04, '3'},
    {SDL_SCANCODE_4, 0x05, '4'}, {SDL_SCANCODE_5, 0x06, '5'}, {SDL_SCANCODE_6, 0x07, '6'},
    {SDL_SCANCODE_7, 0x08, '7'}, {SDL_SCANCODE_8, 0x09, '8'}, {SDL_SCANCODE_9, 0x0A, '9'},
    {SDL_SCANCODE_0, 0x0B, '0'},
    {SDL_SCANCODE_MINUS, 0x0C, 189}, {SDL_SCANCODE_EQUALS, 0x0D, 187}, {SDL_SCANCODE_BACKSPACE, 0x0E, 8},
    {SDL_SCANCODE_TAB, 0x0F, 9},
    {SDL_SCANCODE_Q, 0x10, 'Q'}, {SDL_SCANCODE_W, 0x11, 'W'}, {SDL_SCANCODE_E, 0x12, 'E'},
    {SDL_SCANCODE_R, 0x13, 'R'}, {SDL_SCANCODE_T, 0x14, 'T'}, {SDL_SCANCODE_Y, 0x15, 'Y'},
    {SDL_SCANCODE_U, 0x16, 'U'}, {SDL_SCANCODE_I, 0x17, 'I'}, {SDL_SCANCODE_O, 0x18, 'O'},
    {SDL_SCANCODE_P, 0x19, 'P'},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, 219}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B, 221},
    {SDL_SCANCODE_RETURN, 0x1C, 13}, {SDL_SCANCODE_LCTRL, 0x1D, 17},
    {SDL_SCANCODE_A, 0x1E, 'A'}, {SDL_SCANCODE_S, 0x1F, 'S'}, {SDL_SCANCODE_D, 0x20, 'D'},
    {SDL_SCANCODE_F, 0x21, 'F'}, {SDL_SCANCODE_G, 0x22, 'G'}, {SDL_SCANCODE_H, 0x23, 'H'},
    {SDL_SCANCODE_J, 0x24, 'J'}, {SDL_SCANCODE_K, 0x25, 'K'}, {SDL_SCANCODE_L, 0x26, 'L'},
    {SDL_SCANCODE_SEMICOLON, 0x27, 186}, {SDL_SCANCODE_APOSTROPHE, 0x28, 222}, {SDL_SCANCODE_GRAVE, 0x29, 192},
    {SDL_SCANCODE_LSHIFT, 0x2A, 16}, {SDL_SCANCODE_BACKSLASH, 0x2B, 220},
    {SDL_SCANCODE_Z, 0x2C, 'Z'}, {SDL_SCANCODE_X, 0x2D, 'X'}, {SDL_SCANCODE_C, 0x2E, 'C'},
    {SDL_SCANCODE_V, 0x2F, 'V'}, {SDL_SCANCODE_B, 0x30, 'B'}, {SDL_SCANCODE_N, 0x31, 'N'},
    {SDL_SCANCODE_M, 0x32, 'M'},
    {SDL_SCANCODE_COMMA, 0x33, 188}, {SDL_SCANCODE_PERIOD, 0x34, 190}, {SDL_SCANCODE_SLASH, 0x35, 191},
    {SDL_SCANCODE_RSHIFT, 0x36, 16}, {SDL_SCANCODE_KP_MULTIPLY, 0x37, 106}, {SDL_SCANCODE_LALT, 0x38, 18},
    {SDL_SCANCODE_SPACE, 0x39, 32}, {SDL_SCANCODE_CAPSLOCK, 0x3A, 20},
    {SDL_SCANCODE_F1, 0x3B, 112}, {SDL_SCANCODE_F2, 0x3C, 113}, {SDL_SCANCODE_F3, 0x3D, 114},
    {SDL_SCANCODE_F4, 0x3E, 115}, {SDL_SCANCODE_F5, 0x3F, 116}, {SDL_SCANCODE_F6, 0x40, 117},
    {SDL_SCANCODE_F7, 0x41, 118}, {SDL_SCANCODE_F8, 0x42, 119}, {SDL_SCANCODE_F9, 0x43, 120},
    {SDL_SCANCODE_F10, 0x44, 121},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, 144}, {SDL_SCANCODE_SCROLLLOCK, 0x46, 145},
    {SDL_SCANCODE_KP_7, 0x47, 103}, {SDL_SCANCODE_KP_8, 0x48, 104}, {SDL_SCANCODE_KP_9, 0x49, 105},
    {SDL_SCANCODE_KP_MINUS, 0x4A, 109},
    {SDL_SCANCODE_KP_4, 0x4B, 100}, {SDL_SCANCODE_KP_5, 0x4C, 101}, {SDL_SCANCODE_KP_6, 0x4D, 102},
    {SDL_SCANCODE_KP_PLUS, 0x4E, 107},
    {SDL_SCANCODE_KP_1, 0x4F, 97}, {SDL_SCANCODE_KP_2, 0x50, 98}, {SDL_SCANCODE_KP_3, 0x51, 99},
    {SDL_SCANCODE_KP_0, 0x52, 96}, {SDL_SCANCODE_KP_PERIOD, 0x53, 110},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, 226},
    {SDL_SCANCODE_F11, 0x57, 122}, {SDL_SCANCODE_F12, 0x58, 123},
    {SDL_SCANCODE_F13, 0x64, 124}, {SDL_SCANCODE_F14, 0x65, 125}, {SDL_SCANCODE_F15, 0x66, 126},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70, 21},   // kana
    {SDL_SCANCODE_INTERNATIONAL1, 0x73, 193},  // the Brazilian keyboard's extra slash
    {SDL_SCANCODE_INTERNATIONAL4, 0x79, 28},   // convert
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B, 29},   // no convert
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D, 0},    // yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D, 0},
    {SDL_SCANCODE_AUDIOPREV, 0x90, 177},
    {SDL_SCANCODE_STOP, 0x95, 0},
    {SDL_SCANCODE_AUDIONEXT, 0x99, 176},
    {SDL_SCANCODE_KP_ENTER, 0x9C, 13}, {SDL_SCANCODE_RCTRL, 0x9D, 17},
    {SDL_SCANCODE_AUDIOMUTE, 0xA0, 173}, {SDL_SCANCODE_CALCULATOR, 0xA1, 183},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2, 179}, {SDL_SCANCODE_AUDIOSTOP, 0xA4, 178},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE, 174}, {SDL_SCANCODE_VOLUMEUP, 0xB0, 175},
    {SDL_SCANCODE_AC_HOME, 0xB2, 172}, {SDL_SCANCODE_KP_COMMA, 0xB3, 0},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5, 111}, {SDL_SCANCODE_PRINTSCREEN, 0xB7, 44}, {SDL_SCANCODE_RALT, 0xB8, 18},
    {SDL_SCANCODE_PAUSE, 0xC5, 19},
    {SDL_SCANCODE_HOME, 0xC7, 36}, {SDL_SCANCODE_UP, 0xC8, 38}, {SDL_SCANCODE_PAGEUP, 0xC9, 33},
    {SDL_SCANCODE_LEFT, 0xCB, 37}, {SDL_SCANCODE_RIGHT, 0xCD, 39}, {SDL_SCANCODE_END, 0xCF, 35},
    {SDL_SCANCODE_DOWN, 0xD0, 40}, {SDL_SCANCODE_PAGEDOWN, 0xD1, 34}, {SDL_SCANCODE_INSERT, 0xD2, 45},
    {SDL_SCANCODE_DELETE, 0xD3, 46},
    {SDL_SCANCODE_LGUI, 0xDB, 91}, {SDL_SCANCODE_RGUI, 0xDC, 92}, {SDL_SCANCODE_APPLICATION, 0xDD, 93},
    {SDL_SCANCODE_POWER, 0xDE, 0}, {SDL_SCANCODE_SLEEP, 0xDF, 95},
    {SDL_SCANCODE_AC_SEARCH, 0xE5, 170}, {SDL_SCANCODE_AC_BOOKMARKS, 0xE6, 171},
    {SDL_SCANCODE_AC_REFRESH, 0xE7, 168}, {SDL_SCANCODE_AC_STOP, 0xE8, 169},
    {SDL_SCANCODE_AC_FORWARD, 0xE9, 167}, {SDL_SCANCODE_AC_BACK, 0xEA, 166},
    {SDL_SCANCODE_COMPUTER, 0xEB, 182}, {SDL_SCANCODE_MAIL, 0xEC, 180}, {SDL_SCANCODE_MEDIASELECT, 0xED, 181},
};

// Walks the whole table in order and returns the first row with this scancode. A scancode that no
// row lists gives nullptr, which both callers turn into 0.
const KeyCodes* find(SDL_Scancode scancode) {
    for (const KeyCodes& key : kKeys) {
        if (key.scancode == scancode) return &key;
    }
    return nullptr;
}

}  // namespace

// Example: SDL_SCANCODE_A finds the row {SDL_SCANCODE_A, 0x1E, 'A'} and gives 0x1E, while
// SDL_SCANCODE_UNKNOWN finds no row and gives 0.
int directInputCodeOf(SDL_Scancode scancode) {
    const KeyCodes* key = find(scancode);
    return key ? key->directInput : 0;
}

// The reverse of directInputCodeOf, returning the first row in table order whose code matches. A
// code of 0 never matches, so it gives SDL_SCANCODE_UNKNOWN, just like a code that no row carries,
// such as 0x54.
SDL_Scancode scancodeOfDirectInputCode(int code) {
    for (const KeyCodes& key : kKeys) {
        if (key.directInput == code && code != 0) return key.scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// Gives 0 both for scancodes outside the table and for rows whose virtual-key field is 0, such as
// the yen key or SDL_SCANCODE_POWER, so callers cannot tell those two cases apart. Because rows
// share codes, this mapping cannot be turned back into a single key.
int virtualKeyOf(SDL_Scancode scancode) {
    const KeyCodes* key = find(scancode);
    return key ? key->virtualKey : 0;
}

// Left, right and middle give 1, 2 and 4, and the two extra buttons give 5 and 6. Any other SDL
// button number gives 0, the same value that means none in the key table.
int virtualKeyOfMouseButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        case SDL_BUTTON_X1: return 5;
        case SDL_BUTTON_X2: return 6;
        default: return 0;
    }
}

}  // namespace platform
