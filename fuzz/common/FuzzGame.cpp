/*
 * Runs libFuzzer inside a live Engine. runInEngine opens a headless window, copies the demo game
 * to a private folder and starts the main loop. The loop's first message poll then drives the
 * whole fuzzing session through testInEngine. The engine and the input function are reached
 * through file-level variables, because libFuzzer takes only a plain function. The copied game is
 * removed once the loop ends.
 */
#include "fuzz/common/FuzzGame.h"

#include "audio/AudioDevice.h"
#include "engine/Engine.h"
#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "platform/ScreenMode.h"
#include "platform/Video.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fuzz {
namespace {

std::function<void(Engine&, Bytes)> engineInput;
Engine* hostEngine = nullptr;

int testInEngine(const std::uint8_t* data, std::size_t size)
{
    // Clearing both logs on every input keeps them from growing across a session.
    hostEngine->messageLog.clear();
    hostEngine->mediaLog.clear();
    engineInput(*hostEngine, Bytes(data, size));
    return 0;
}

bool startedCleanly(const Engine& engine)
{
    const auto& lines = engine.messageLog.lines();
    // Start-up counts as clean only when this exact whole line was logged.
    return std::find(lines.begin(), lines.end(), "Engine Initiated Successfully.") != lines.end();
}

// The engine's main loop asks for window messages once start-up is done: the first request runs the
// whole fuzzing session, the next one ends the loop.
class FuzzingPump final : public platform::MessagePump {
public:
    FuzzingPump(int& argc, char**& argv, Engine& engine) : argc_(argc), argv_(argv), engine_(engine) {}

    platform::Message poll() override
    {
        // The second poll, after libFuzzer returns, ends the main loop.
        if (done_)
            return platform::Message::Quit;
        done_ = true;
        if (!startedCleanly(engine_)) {
            for (const std::string& line : engine_.messageLog.lines())
                std::cerr << line << '\n';
            std::cerr << "fuzz: the demo game did not start; nothing fuzzed\n";
            result = 1;
            return platform::Message::Quit;
        }
        // Switched off before the first input and left off for the whole session.
        engine_.mediaLogging = false;
        // Set before the driver starts, because testInEngine dereferences it on every input.
        hostEngine = &engine_;
        result = LLVMFuzzerRunDriver(&argc_, &argv_, testInEngine);
        return platform::Message::Quit;
    }
    void postQuit() override {}

    int result = 0;

private:
    int& argc_;
    char**& argv_;
    Engine& engine_;
    bool done_ = false;
};

// A private copy, so that nothing a harness writes reaches the tree and parallel harnesses do not meet.
std::filesystem::path copyDemoGame()
{
    // The folder name carries the process id. Any leftover folder of that name is removed first,
    // so the copy has no files to collide with.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("orval-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::copy(std::filesystem::path(ORVAL_SOURCE_DIR) / "game", root,
                          std::filesystem::copy_options::recursive);
    return root;
}

} // namespace

int runInEngine(int argc, char** argv, std::function<void(Engine&, Bytes)> input)
{
    engineInput = std::move(input);
    // Set before the window opens, so that SDL and OpenAL pick their offscreen and null drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    useSilentAudioOutput();
    platform::Video video;
    const platform::ScreenMode mode{false, 320, 240};
    if (!video.start(true) || !video.openWindow(mode)) {
        std::cerr << "fuzz: no headless window: " << video.error() << '\n';
        return 1;
    }
    const std::filesystem::path root = copyDemoGame();
    int result = 0;
    {
        // A fixed 10 ms step makes frame timing independent of wall-clock speed.
        platform::FixedStepClock clock(10);
        Engine engine(root.string());
        FuzzingPump pump(argc, argv, engine);
        // No frame limit, screenshot path or dialogs are given; the pump, not a frame count, ends
        // the loop.
        const EnginePlatform host{video.window(), &pump, &clock, 0, {}, nullptr};
        engine.mainLoop(host, mode.width, mode.height, mode.fullScreen);
        // The pump's result is 1 when start-up was not clean, and otherwise libFuzzer's return
        // value. It is read before the Engine goes out of scope.
        result = pump.result;
    }
    // Removed only after the Engine is destroyed at the end of the block above.
    std::filesystem::remove_all(root);
    return result;
}

void writeGameFile(const Engine& engine, const std::string& relative, Bytes bytes)
{
    // The file is truncated, so a shorter input leaves no bytes of a longer earlier one.
    std::ofstream file(std::filesystem::path(engine.gameRoot()) / relative, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

int runLevelSubFile(int argc, char** argv, LevelSubLoaders::FileLoad LevelSubLoaders::*load)
{
    // The loader is picked by member pointer, and its return value is ignored.
    return runInEngine(argc, argv, [load](Engine& engine, Bytes bytes) {
        freshLevel(engine);
        writeGameFile(engine, "data/fuzz.orv", bytes);
        // The points file's companion list is read from the same bytes.
        writeGameFile(engine, "data/fuzz.orv.lst", bytes);
        (engine.levelLoaders.*load)("fuzz.orv");
    });
}

void freshLevel(Engine& engine)
{
    // The level objects are recreated right after unloading, so the loader finds them present.
    engine.unloadLevel();
    engine.createLevelObjects();
}

} // namespace fuzz
