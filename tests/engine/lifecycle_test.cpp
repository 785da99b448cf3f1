/*
 * Checks the engine's whole life from construction to destruction through what it leaves on disk:
 * errors.log gets the startup lines and then the shutdown lines, and media.log gets each path the
 * engine resolved. The fixture sets whether the device comes up (useDevice) and which platform
 * mainLoop runs (platformWith), and each inner scope ends the engine before its logs are read. The
 * last tests look at smaller parts on their own: the global engine pointer, mediaPath, and
 * LineLog's cut and line-feed rules.
 */
#include "EngineFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The two lines every run ends its errors.log with, whether or not startup succeeded; both startup
// tests append them to their expected lists.
const Lines kShutdownLines = {"---------------------", "Shutting Down Engine."};

// Takes a by value so the caller's list is left unchanged, and returns a followed by b: {x} and
// {y, z} give {x, y, z}.
Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(EngineFixture, FailedDeviceLeavesExactlyTheStartupLinesAndShutdown) {
    useDevice(false);
    {
        // The braces end the engine's life before errors.log is read, so its shutdown lines are
        // already in the file.
        Engine engine(root.string());
        engine.mainLoop(platformWith(0), 640, 480, false);
    }
    // With no device, startup stops after the configuration line, with no joystick check and no
    // success banner. The default configuration is used because this test writes no configure.orv.
    EXPECT_EQ(readLines("errors.log"),
              concat({"Initiating Engine...", "Resolution:", "640 X 480", "Loaded Default Configuration.",
                      "Failed To Init DirectX."},
                     kShutdownLines));
}

TEST_F(EngineFixture, SuccessfulStartupRunsTheRequestedFramesAndEnds) {
    useDevice(true);
    // MAXPAWNS# and TITLE# give a configuration loaded from file, which the checks on maxPawns and
    // the window title then see.
    writeFile("data/configure.orv", "MAXPAWNS# 7\nTITLE# Lost Valley\n");
    bool joystickFound = false;
    {
        Engine engine(root.string());
        engine.mainLoop(platformWith(3), 64, 64, false);
        EXPECT_EQ(engine.config.maxPawns, 7);
        EXPECT_STREQ(SDL_GetWindowTitle(window), "Lost Valley");
        EXPECT_TRUE(engine.quitRequested);
        // Copied out while the engine lives because the expected log depends on the host: the
        // joystick line appears only when none is found.
        joystickFound = engine.joystickFound;
    }
    Lines started = {"Initiating Engine...", "Resolution:", "64 X 64", "Loaded Configuration from File."};
    if (!joystickFound) started.push_back("No JoyStick Found.");
    EXPECT_EQ(readLines("errors.log"),
              concat(concat(started, {"Engine Initiated Successfully.", "------------------------------"}),
                     kShutdownLines));
    // The media log starts with the configuration file and ends with the five files read last, in
    // this order; entries between them are not checked.
    const Lines media = readLines("media.log");
    ASSERT_FALSE(media.empty());
    EXPECT_EQ(media.front(), (root / "data" / "configure.orv").string());
    ASSERT_GE(media.size(), 5u);
    EXPECT_EQ(media[media.size() - 5], (root / "scripts" / "gamescript.s").string());
    EXPECT_EQ(media[media.size() - 4], (root / "scripts" / "menu.s").string());
    EXPECT_EQ(media[media.size() - 3], (root / "data" / "sounds.orv").string());
    EXPECT_EQ(media[media.size() - 2], (root / "data" / "projectiles.orv").string());
    EXPECT_EQ(media.back(), (root / "data" / "weapons.orv").string());
}

// One frame, with media logging switched off before shutdown writes the logs.
void runWithMediaLoggingOff(const std::filesystem::path& root, const EnginePlatform& platform) {
    Engine engine(root.string());
    engine.mainLoop(platform, 64, 64, false);
    // Cleared after mainLoop but before the destructor, so startup paths are already recorded yet
    // shutdown writes no media.log.
    engine.mediaLogging = false;
}

TEST_F(EngineFixture, MediaLogOffLeavesAnOlderMediaLogUntouched) {
    useDevice(true);
    writeFile("media.log", "from an earlier run\n");
    runWithMediaLoggingOff(root, platformWith(1));
    // The older file is left exactly as it was while errors.log is still written, so the flag
    // governs only the media log.
    EXPECT_EQ(readLines("media.log"), Lines{"from an earlier run"});
    EXPECT_FALSE(readLines("errors.log").empty());
}

TEST_F(EngineFixture, MediaLogOffWritesNoMediaLog) {
    useDevice(true);
    runWithMediaLoggingOff(root, platformWith(1));
    EXPECT_FALSE(std::filesystem::exists(root / "media.log"));
    EXPECT_FALSE(readLines("errors.log").empty());
}

TEST_F(EngineFixture, ConstructorRegistersTheEngineAndDestructorClearsIt) {
    {
        Engine engine(root.string());
        EXPECT_EQ(theEngine, &engine);
        EXPECT_EQ(engine.mode, Engine::kMenuMode);
        EXPECT_TRUE(engine.mediaLogging);
        EXPECT_TRUE(engine.renderWeapon);
        EXPECT_EQ(engine.overlayRequestIndex, -1);
    }
    EXPECT_EQ(theEngine, nullptr);
}

TEST_F(EngineFixture, MediaPathsReadBackslashesAndAreLoggedOnlyWhenLogging) {
    Engine engine(root.string());
    // Backslashes in the name act as folder separators, so levels\one.orv ends up under
    // data/levels.
    EXPECT_EQ(engine.mediaPath("data", "levels\\one.orv"), (root / "data" / "levels" / "one.orv").string());
    engine.mediaLogging = false;
    engine.mediaPath("data", "two.orv");
    // Only the first call was recorded; the second still resolves a path but adds nothing to
    // mediaLog while logging is off.
    EXPECT_EQ(engine.mediaLog.lines(), Lines{(root / "data" / "levels" / "one.orv").string()});
}

// Entries are cut at 259 characters; a text's own line feed is kept and shows in the file as an
// empty line after it.
TEST_F(EngineFixture, LineLogCutsLongLinesAndKeepsLineFeeds) {
    LineLog log;
    // 300 characters go in; the stored entry keeps the first 259.
    log.append(std::string(300, 'x'));
    log.append("Field y not found\n");
    log.append("Divide by zero error");
    ASSERT_EQ(log.count(), 3u);
    EXPECT_EQ(log.lines()[0], std::string(259, 'x'));
    EXPECT_EQ(log.lines()[1], "Field y not found\n");
    log.writeTo((root / "errors.log").string());
    // writeTo ends each entry with a line feed, so the entry that already ended in one leaves an
    // empty line; writing also empties the log.
    EXPECT_EQ(readLines("errors.log"), (Lines{std::string(259, 'x'), "Field y not found", "", "Divide by zero error"}));
    EXPECT_TRUE(log.empty());
}

}  // namespace
