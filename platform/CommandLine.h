#pragma once

#include <optional>
#include <string>

namespace platform {

// What the executable was asked to do. The screen-mode text is every argument that is not an option,
// joined with single blanks, so that "F2 " or "f2" stay distinct from "F2" and lead to the questions.
struct CommandLine {
    std::string screenModeText;
    std::string gameRoot;        // empty: the executable's folder
    bool headless = false;
    int frameLimit = 0;          // 0: run until something asks to quit
    int fixedStepMs = 0;         // 0: real time
    std::string screenshotPath;  // empty: no screenshot
    std::string inputScriptPath; // empty: the real keyboard and mouse
    bool stageTimes = false;     // time each stage of the frame and print the table at the end
};

struct CommandLineError {
    std::string message;
};

// Returns the parsed command line, or an error naming the offending argument.
std::optional<CommandLine> parseCommandLine(int argc, const char* const argv[], CommandLineError& error);

}  // namespace platform
