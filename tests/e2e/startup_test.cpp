/*
 * Runs the built engine as a separate headless process through the EngineRun fixture, then reads
 * back what it left in the game root: the error log, the media log and a screenshot PNG. The first
 * test pins the whole error log line by line and checks that the captured frame is mid grey. The
 * others check a screen-mode argument, a missing game root launched by hand, and a configuration
 * whose capacities are all set to the largest int.
 */
#include <stb/stb_image.h>

#include <algorithm>

#include "RunEngine.h"

namespace {

TEST_F(EngineRun, HeadlessRunLogsStartupAndShutdownInOrderAndShowsMidGrey) {
    const auto screenshot = root / "shot.png";
    // The screenshot path is single-quoted because the arguments go through a shell and a
    // temporary path may hold spaces.
    ASSERT_EQ(run("--frames 5 --fixed-step 16 --screenshot '" + screenshot.string() + "'"), 0);

    const std::vector<std::string> expected = {"Initiating Engine...",
                                               "Resolution:",
                                               "640 X 480",
                                               "Loaded Default Configuration.",
                                               "No JoyStick Found.",  // none on a headless machine
                                               "Engine Initiated Successfully.",
                                               "------------------------------",
                                               "---------------------",
                                               "Shutting Down Engine."};
    // Exact equality: any extra, missing or reordered log line fails the test, not just a missing
    // one.
    EXPECT_EQ(readLines("errors.log"), expected);
    const std::vector<std::string> media = readLines("media.log");
    ASSERT_FALSE(media.empty());
    EXPECT_EQ(media.front(), (root / "data" / "configure.orv").string());

    int width = 0, height = 0, channels = 0;
    // Decoding is forced to four channels, so each pixel takes four bytes whatever the file
    // stores, which the i * 4 + c indexing below relies on; alpha is never summed.
    unsigned char* pixels = stbi_load(screenshot.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no screenshot";
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    long sum[3] = {0, 0, 0};
    for (int i = 0; i < width * height; ++i) {
        for (int c = 0; c < 3; ++c) sum[c] += pixels[i * 4 + c];
    }
    // Mean of each colour channel over all 640 x 480 pixels; 127.5 ± 1.5 admits both 127 and 128,
    // so either rounding of half intensity passes.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(static_cast<double>(sum[c]) / (width * height), 127.5, 1.5);
    stbi_image_free(pixels);
}

TEST_F(EngineRun, ScreenModeArgumentSetsTheBackBufferSize) {
    // Index 2 is the resolution line, after "Initiating Engine..." and "Resolution:".
    ASSERT_EQ(run("W2 --frames 1"), 0);
    const auto lines = readLines("errors.log");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "1024 X 768");
}

TEST_F(EngineRun, MissingGameRootIsOneClearErrorAndNonZeroExit) {
    const auto missing = root / "nowhere";
    // Launched with std::system instead of run(), so stderr can be redirected into a file under
    // the existing root while --root names a subdirectory that was never created.
    const std::string command = std::string(ORVAL_EXECUTABLE) + " --headless --root '" + missing.string() +
                                "' 2> '" + (root / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS takes the exit code out of it.
    EXPECT_NE(WEXITSTATUS(status), 0);
    const auto lines = readLines("err.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nowhere"), std::string::npos);
}

// Every capacity at its largest int: start-up stays quick and small, and says what it used.
TEST_F(EngineRun, HugeCapacitiesAreBoundedAndStartUpGoesOn) {
    std::string file;
    for (const char* key : {"MAXSOUNDS#", "MAXPAWNS#", "MAXTERRAINS#", "MAXEFFECTS#", "MAXFONTS#", "MAXTEXTURES#",
                            "MAXMODELS#", "MAXSEGMENTS#"}) {
        // 2147483647 is INT_MAX, so any capacity times an element size would overflow an int.
        file += std::string(key) + " 2147483647\n";
    }
    std::ofstream(root / "data" / "configure.orv") << file;
    ASSERT_EQ(run("--frames 3"), 0);
    const auto lines = readLines("errors.log");
    // Only the pawn limit's message is checked; it shows the engine logging the value it fell back
    // to, 4096.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Configuration Value Out Of Range: MAXPAWNS# 2147483647, Using 4096"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Engine Initiated Successfully."), lines.end());
}

}  // namespace
