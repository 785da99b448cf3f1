#include "input/KeyCodeTables.h"

const std::array<int, kKeyCodeCount>& keyCodeTable() {
    static constexpr std::array<int, kKeyCodeCount> table = {
        11,  2,   3,   4,   5,   6,   7,   8,   9,   10,  30,  115, 126, 78,  40,  221, 145, 150, 48,  14,
        43,  46,  161, 58,  146, 51,  121, 32,  83,  211, 181, 208, 18,  207, 13,  1,   33,  59,  60,  61,
        62,  63,  64,  65,  66,  67,  68,  87,  88,  100, 101, 102, 34,  41,  35,  199, 23,  210, 36,  37,
        112, 148, 38,  26,  29,  203, 56,  42,  219, 50,  236, 237, 164, 12,  55,  160, 235, 49,  209, 153,
        123, 69,  82,  79,  80,  81,  75,  76,  77,  71,  72,  73,  179, 156, 141, 24,  86,  25,  197, 52,
        162, 222, 144, 201, 16,  19,  27,  157, 28,  205, 184, 54,  220, 31,  70,  39,  53,  223, 57,  149,
        74,  183, 20,  15,  22,  147, 151, 200, 47,  174, 176, 17,  227, 234, 230, 233, 178, 231, 229, 232,
        45,  21,  125, 44,
    };
    return table;
}

const std::array<int, kVirtualKeyCount>& virtualKeyTable() {
    static constexpr std::array<int, kVirtualKeyCount> table = {
        27,                                          // escape
        49,  50,  51,  52,  53,  54,  55,  56,  57,  // '1'-'9'
        48,  109, 8,   9,                            // '0', numeric minus, backspace, tab
        81,  87,  69,  82,  84,  89,  85,  73,  79,  80,  // Q W E R T Y U I O P
        13,  17,                                          // enter, control
        65,  83,  68,  70,  71,  72,  74,  75,  76,       // A S D F G H J K L
        192, 16,                                          // grave, shift
        90,  88,  67,  86,  66,  78,  77,                 // Z X C V B N M
        190, 191, 32,  18,  107,                          // period, slash, space, alt, numeric plus
        45,  36,  33,  46,  35,  34,                      // insert, home, page up, delete, end, page down
        38,  40,  37,  39,                                // up, down, left, right
        112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,  // F1-F12
        44,                                                          // print screen
        1,   2,   4,                                                 // left, right, middle mouse button
        219, 221, 187, 220, 186, 188, 222, 110,  // [ ] = \ ; , ' numeric decimal point
    };
    return table;
}
