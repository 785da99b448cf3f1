#pragma once

#include <string>
#include <string_view>

// The game names its window in the configuration file: "TITLE#" followed by the name, which is the
// rest of that line and may hold blanks. The last such line wins; without one (or with the name left
// empty) the window is named after the engine.
inline constexpr std::string_view kWindowTitleKey = "TITLE#";
inline constexpr const char* kDefaultWindowTitle = "orval";
inline constexpr std::size_t kMaxWindowTitleLength = 63;

// The title from the configuration file at `path`, cut to kMaxWindowTitleLength characters.
std::string readWindowTitle(const std::string& path);
