#pragma once

#include <cstdint>

namespace platform {
class FrameClock;
}

// Holds the main loop to at most a configured number of frames per second by waiting after each frame
// until its share of the second is over. Frames that take longer than their share are not slowed.
class FrameRateCap {
public:
    explicit FrameRateCap(int framesPerSecond);  // 0 or less: no cap

    // Called after a frame, with the clock reading taken when the frame began.
    void waitAfterFrame(platform::FrameClock& clock, std::uint64_t frameStartMs);

private:
    double intervalMs_ = 0.0;
    double deadlineMs_ = 0.0;
};
