/*
 * Turns the executable's arguments into a CommandLine in one left-to-right pass. Options set flags
 * or consume the argument after them, and any other argument is added to the screen-mode text.
 */
#include "platform/CommandLine.h"

#include <charconv>
#include <string_view>

namespace platform {
namespace {

// from_chars must use the whole text and give a value above 0. "12" passes; "12x", "0", "-3", an
// empty string and numbers out of int range fail.
bool parsePositive(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value > 0;
}

}  // namespace

std::optional<CommandLine> parseCommandLine(int argc, const char* const argv[], CommandLineError& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--root" || arg == "--frames" || arg == "--fixed-step" ||
                                arg == "--screenshot" || arg == "--input";
        // This check runs before dispatch, so a value-taking option given last reports the missing
        // value instead of being read as screen-mode text.
        if (takesValue && i + 1 >= argc) {
            error.message = "missing value after " + std::string(arg);
            return std::nullopt;
        }
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--stage-times") {
            line.stageTimes = true;
        } else if (arg == "--root") {
            // A repeated option overwrites the earlier value.
            line.gameRoot = argv[++i];
        } else if (arg == "--screenshot") {
            line.screenshotPath = argv[++i];
        } else if (arg == "--input") {
            line.inputScriptPath = argv[++i];
        } else if (arg == "--frames" || arg == "--fixed-step") {
            // The reference selects the field that the shared parse writes to.
            int& target = arg == "--frames" ? line.frameLimit : line.fixedStepMs;
            if (!parsePositive(argv[++i], target)) {
                // By this point i has moved to the value, so argv[i] is the rejected text.
                error.message = std::string(arg) + " needs a positive whole number, not \"" + argv[i] + "\"";
                return std::nullopt;
            }
        } else {
            if (!line.screenModeText.empty()) line.screenModeText += ' ';
            line.screenModeText += arg;
        }
    }
    return line;
}

}  // namespace platform
