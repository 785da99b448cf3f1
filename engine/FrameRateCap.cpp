#include "engine/FrameRateCap.h"

#include <algorithm>

#include "platform/Clock.h"

FrameRateCap::FrameRateCap(int framesPerSecond) {
    if (framesPerSecond > 0) intervalMs_ = 1000.0 / framesPerSecond;
}

void FrameRateCap::waitAfterFrame(platform::FrameClock& clock, std::uint64_t frameStartMs) {
    if (intervalMs_ <= 0.0) return;
    // Deadlines follow one another at the exact interval, so waiting in whole milliseconds does not drift
    // the rate (60 per second stays 60, not 62); a frame that overran its deadline starts the sequence
    // afresh from its own start instead of letting the next frames rush to catch up.
    deadlineMs_ = std::max(deadlineMs_, static_cast<double>(frameStartMs)) + intervalMs_;
    clock.waitUntilMs(static_cast<std::uint64_t>(deadlineMs_));
}
