#pragma once

#include <optional>
#include <string>

#include "platform/Dialogs.h"

namespace platform {

struct ScreenMode {
    bool fullScreen = false;
    int width = 640;
    int height = 480;

    bool operator==(const ScreenMode&) const = default;
};

// "F1".."F4" and "W1".."W4", compared exactly and case-sensitively.
std::optional<ScreenMode> screenModeFromArgument(const std::string& text);

// The questions asked when the command line names no mode, in their fixed order.
ScreenMode askScreenMode(Dialogs& dialogs);

ScreenMode chooseScreenMode(const std::string& commandLineText, Dialogs& dialogs);

}  // namespace platform
