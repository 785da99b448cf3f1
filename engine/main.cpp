// The executable's entry: choose the screen mode, open the window, run the Engine, write the logs.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "audio/AudioDevice.h"
#include "engine/Engine.h"
#include "platform/AllocatorSettings.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/Dialogs.h"
#include "platform/InputScript.h"
#include "platform/MessagePump.h"
#include "platform/Paths.h"
#include "platform/ScreenMode.h"
#include "platform/Video.h"

namespace {

std::unique_ptr<platform::Dialogs> makeDialogs(bool headless) {
    if (headless) return std::make_unique<platform::SilentDialogs>();
    return std::make_unique<platform::SdlDialogs>();
}

std::unique_ptr<platform::FrameClock> makeClock(int fixedStepMs) {
    if (fixedStepMs > 0) return std::make_unique<platform::FixedStepClock>(fixedStepMs);
    return std::make_unique<platform::SdlClock>();
}

std::string chooseGameRoot(const platform::CommandLine& line) {
    return line.gameRoot.empty() ? platform::executableFolder() : line.gameRoot;
}

}  // namespace

int main(int argc, char* argv[]) {
    platform::keepFreedMemoryForReuse();
    platform::CommandLineError error;
    // An empty result means a bad command line, and error holds the reason. Exit code 2 marks
    // usage errors and 1 a video start failure.
    const auto line = platform::parseCommandLine(argc, argv, error);
    if (!line) {
        std::cerr << "orval: " << error.message << '\n';
        return 2;
    }
    const std::string root = chooseGameRoot(*line);
    // The error_code overload keeps a filesystem error from throwing; any such error reads as not
    // a folder.
    if (std::error_code ec; !std::filesystem::is_directory(root, ec)) {
        std::cerr << "orval: the game root \"" << root << "\" is not a folder\n";
        return 2;
    }

    // Chosen before video and the Engine start, and only for headless runs.
    if (line->headless) useSilentAudioOutput();
    platform::Video video;
    if (!video.start(line->headless)) {
        std::cerr << "orval: could not start video: " << video.error() << '\n';
        return 1;
    }
    // These dialogs also choose the screen mode from the command-line text, so headless runs use
    // the silent kind here.
    const auto dialogs = makeDialogs(line->headless);
    const platform::ScreenMode mode = platform::chooseScreenMode(line->screenModeText, *dialogs);
    if (!video.openWindow(mode)) {
        // No Engine exists yet, so there is no log to write; the exit code stays 0 as for any run.
        std::cerr << "orval: could not open the window: " << video.error() << '\n';
        return 0;
    }

    std::optional<platform::InputScript> inputScript;
    // The script is optional. A path that cannot be read ends the run with code 2, even though the
    // window is already open.
    if (!line->inputScriptPath.empty()) {
        std::string inputError;
        inputScript = platform::readInputScript(line->inputScriptPath, inputError);
        if (!inputScript) {
            std::cerr << "orval: " << inputError << '\n';
            return 2;
        }
    }

    platform::SdlMessagePump messages;
    const auto clock = makeClock(line->fixedStepMs);
    // Every pointer here refers to an object of this function that outlives the Engine. The input
    // script pointer is null when no script was given.
    EnginePlatform enginePlatform{video.window(), &messages, clock.get(), line->frameLimit, line->screenshotPath,
                                  dialogs.get(), inputScript ? &*inputScript : nullptr, line->stageTimes};
    {
        Engine engine(root);
        engine.mainLoop(enginePlatform, mode.width, mode.height, mode.fullScreen);
    }
    return 0;
}
