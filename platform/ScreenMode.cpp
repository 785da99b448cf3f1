/*
 * Picks the window mode from a command-line word when it names one of eight fixed modes, and
 * otherwise from dialogs asked one after another.
 */
#include "platform/ScreenMode.h"

#include <array>

namespace platform {
namespace {

struct NamedMode {
    const char* argument;
    ScreenMode mode;
};

// Each of the four sizes appears twice: the "F" entries are full screen and the "W" entries are
// windowed.
constexpr std::array<NamedMode, 8> kNamedModes = {{
    {"F1", {true, 1440, 900}},
    {"F2", {true, 1024, 768}},
    {"F3", {true, 800, 600}},
    {"F4", {true, 640, 480}},
    {"W1", {false, 1440, 900}},
    {"W2", {false, 1024, 768}},
    {"W3", {false, 800, 600}},
    {"W4", {false, 640, 480}},
}};

}  // namespace

std::optional<ScreenMode> screenModeFromArgument(const std::string& text) {
    for (const NamedMode& named : kNamedModes) {
        if (text == named.argument) return named.mode;
    }
    return std::nullopt;
}

// A yes to the first question sets full screen. The first resolution answered yes wins and skips
// the later questions, and three noes end in 640 x 480 after a notice.
ScreenMode askScreenMode(Dialogs& dialogs) {
    ScreenMode mode;
    mode.fullScreen = dialogs.askYesNo("Full Screen Mode?", "Window Mode");
    if (dialogs.askYesNo("1440 x 900 Wide Screen", "Resolution")) {
        mode.width = 1440, mode.height = 900;
    } else if (dialogs.askYesNo("1024 x 768?", "Resolution")) {
        mode.width = 1024, mode.height = 768;
    } else if (dialogs.askYesNo("800 x 600?", "Resolution")) {
        mode.width = 800, mode.height = 600;
    } else {
        dialogs.inform("Running in 640 x 480", "Resolution");
        mode.width = 640, mode.height = 480;
    }
    return mode;
}

ScreenMode chooseScreenMode(const std::string& commandLineText, Dialogs& dialogs) {
    if (const auto named = screenModeFromArgument(commandLineText)) return *named;
    return askScreenMode(dialogs);
}

}  // namespace platform
