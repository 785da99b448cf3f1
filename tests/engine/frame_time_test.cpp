/*
 * Drives Engine::advanceFrameClock by hand with a rising millisecond clock and checks
 * smoothedFrameTime after every call against a table. As the tables show, the value holds still
 * within each block of six calls and then becomes that block's mean interval in seconds, capped at
 * 50. Each case builds its own Engine on a temporary root named by process id, which TearDown
 * removes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/Engine.h"

namespace {

struct FrameTimeCase {
    const char* name;
    // The first call has no earlier time, so its step only sets the starting clock and adds no
    // interval.
    std::vector<std::uint64_t> stepsMs;    // clock advance before each idle iteration (first: start)
    std::vector<double> expectedSmoothed;  // after each iteration
};

class FrameTimeSmoothing : public testing::TestWithParam<FrameTimeCase> {
protected:
    // Every case uses the same pid-named directory, so it is removed after each one.
    void TearDown() override {
        std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    ("orval-frametime-" + std::to_string(::getpid())));
    }
};

TEST_P(FrameTimeSmoothing, MeanOfBlocksOfSixCappedAt50) {
    const FrameTimeCase& c = GetParam();
    const auto root = std::filesystem::temp_directory_path() / ("orval-frametime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    Engine engine(root.string());
    // The clock starts at 1000 rather than 0, so the first reading is not zero.
    std::uint64_t now = 1000;
    for (std::size_t i = 0; i < c.stepsMs.size(); ++i) {
        now += c.stepsMs[i];
        engine.advanceFrameClock(now);
        // A tolerance is needed because 0.050 / 6 is not exact in binary.
        EXPECT_NEAR(engine.smoothedFrameTime, c.expectedSmoothed[i], 1e-9) << c.name << " iteration " << i + 1;
    }
}

// The first iteration has no interval, so the first block's mean is five frames over six iterations.
const std::vector<double> kTenMsThenSteady = {0, 0, 0, 0, 0, 0.050 / 6,
                                              0.050 / 6, 0.050 / 6, 0.050 / 6, 0.050 / 6, 0.050 / 6, 0.010,
                                              0.010, 0.010, 0.010, 0.010, 0.010};

INSTANTIATE_TEST_SUITE_P(
    Table, FrameTimeSmoothing,
    testing::Values(FrameTimeCase{"ten ms frames", std::vector<std::uint64_t>(17, 10), kTenMsThenSteady},
                    FrameTimeCase{"stall of minutes",
                                  {0, 10, 10, 300000, 10, 10, 10},
                                  {0, 0, 0, 0, 0, 50.0, 50.0}},
                    FrameTimeCase{"mixed block", {0, 5, 15, 20, 30, 30}, {0, 0, 0, 0, 0, 0.100 / 6}},
                    // Steady 20 ms frames give exactly 20 ms, so a rate shown from it reads 50.
                    FrameTimeCase{"twenty ms frames",
                                  {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
                                  {0, 0, 0, 0, 0, 0.100 / 6, 0.100 / 6, 0.100 / 6, 0.100 / 6, 0.100 / 6, 0.100 / 6, 0.020}}),
    [](const auto& info) {
        // Test parameter names may hold only letters, digits and underscores, so the case names'
        // spaces become underscores.
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
