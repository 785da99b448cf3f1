#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/FrameRateCap.h"
#include "platform/Clock.h"

namespace {

// Records the deadlines the cap waits for, instead of waiting.
class RecordingClock final : public platform::FrameClock {
public:
    std::uint64_t nowMs() override { return 0; }
    void waitUntilMs(std::uint64_t deadlineMs) override { deadlines.push_back(deadlineMs); }
    std::vector<std::uint64_t> deadlines;
};

std::vector<std::uint64_t> deadlinesFor(int framesPerSecond, const std::vector<std::uint64_t>& frameStarts) {
    RecordingClock clock;
    FrameRateCap cap(framesPerSecond);
    for (const std::uint64_t start : frameStarts) cap.waitAfterFrame(clock, start);
    return clock.deadlines;
}

TEST(FrameRateCap, NoCapNeverWaits) {
    EXPECT_TRUE(deadlinesFor(0, {0, 5, 10}).empty());
    EXPECT_TRUE(deadlinesFor(-30, {0, 5, 10}).empty());
}

TEST(FrameRateCap, FastFramesWaitForTheirShareOfTheSecond) {
    EXPECT_EQ(deadlinesFor(50, {0, 20, 40}), (std::vector<std::uint64_t>{20, 40, 60}));
}

// Whole-millisecond waits must not round 60 frames a second up to 62: the deadlines keep the fraction.
TEST(FrameRateCap, FractionalIntervalsDoNotDrift) {
    EXPECT_EQ(deadlinesFor(60, {0, 16, 33, 50}), (std::vector<std::uint64_t>{16, 33, 50, 66}));
}

// A slow frame is not followed by a burst of unwaited frames catching up.
TEST(FrameRateCap, AnOverrunRestartsFromTheSlowFrame) {
    EXPECT_EQ(deadlinesFor(50, {0, 20, 100, 120}), (std::vector<std::uint64_t>{20, 40, 120, 140}));
}

}  // namespace
