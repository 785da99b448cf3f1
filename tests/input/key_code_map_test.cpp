#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "input/KeyCodeTables.h"
#include "platform/KeyCodeMap.h"

namespace {

struct KeyCase {
    SDL_Scancode scancode;
    int directInputCode;
    int virtualKey;
};

// Keys whose codes differ between the numberings in ways a formula would get wrong: extended keys,
// the keypad, and keys that share one virtual key.
TEST(KeyCodeMap, KeysCarryBothCodes) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_ESCAPE, 1, 27},    {SDL_SCANCODE_0, 11, '0'},        {SDL_SCANCODE_A, 30, 'A'},
        {SDL_SCANCODE_SPACE, 57, 32},    {SDL_SCANCODE_KP_PERIOD, 83, 110}, {SDL_SCANCODE_KP_MINUS, 74, 109},
        {SDL_SCANCODE_RETURN, 28, 13},   {SDL_SCANCODE_KP_ENTER, 156, 13}, {SDL_SCANCODE_LCTRL, 29, 17},
        {SDL_SCANCODE_RCTRL, 157, 17},   {SDL_SCANCODE_UP, 200, 38},       {SDL_SCANCODE_DELETE, 211, 46},
        {SDL_SCANCODE_GRAVE, 41, 192},   {SDL_SCANCODE_F12, 88, 123},      {SDL_SCANCODE_PRINTSCREEN, 183, 44},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(platform::directInputCodeOf(c.scancode), c.directInputCode) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(platform::virtualKeyOf(c.scancode), c.virtualKey) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(platform::scancodeOfDirectInputCode(c.directInputCode), c.scancode) << c.directInputCode;
    }
    EXPECT_EQ(platform::directInputCodeOf(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(platform::scancodeOfDirectInputCode(0), SDL_SCANCODE_UNKNOWN);
}

// Every key code a script can name that a keyboard can produce maps back to itself, so a pressed key
// is never reported under another key's code.
TEST(KeyCodeMap, KeyCodeTableRoundTripsThroughScancodes) {
    int reachable = 0;
    for (const int code : keyCodeTable()) {
        const SDL_Scancode scancode = platform::scancodeOfDirectInputCode(code);
        if (scancode == SDL_SCANCODE_UNKNOWN) continue;
        ++reachable;
        EXPECT_EQ(platform::directInputCodeOf(scancode), code) << SDL_GetScancodeName(scancode);
    }
    // The keys SDL has no position for: Japanese and Brazilian extras, and a few old media keys.
    EXPECT_GE(reachable, 130);
}

TEST(KeyCodeMap, EveryVirtualKeyOfTheTableHasAKeyOrButton) {
    for (const int virtualKey : virtualKeyTable()) {
        bool found = false;
        for (int button = 1; button <= 5 && !found; ++button) found = platform::virtualKeyOfMouseButton(button) == virtualKey;
        for (int scancode = 0; scancode < SDL_NUM_SCANCODES && !found; ++scancode) {
            found = platform::virtualKeyOf(static_cast<SDL_Scancode>(scancode)) == virtualKey;
        }
        EXPECT_TRUE(found) << virtualKey;
    }
}

}  // namespace
