#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {
class Device;
}

// Where a frame's time goes, stage by stage, for whoever weighs what a level costs (`--stage-times`).
// Each mark waits until the device has drawn what the stage queued, so the time falls on the stage
// that caused it; the frame runs a little slower while it is measured. Does nothing until enabled.
class FrameStageTimes {
public:
    void enable(gfx::Device* device) { device_ = device; }
    bool enabled() const { return device_ != nullptr; }

    void startFrame();
    // The time since the last mark (or the frame's start) is added to `stage`.
    void mark(std::string_view stage);
    // One line per stage in first-seen order: milliseconds per measured frame and share of the total.
    std::string report() const;

private:
    struct Stage {
        std::string name;
        double totalMs = 0.0;
    };
    using Clock = std::chrono::steady_clock;

    gfx::Device* device_ = nullptr;
    Clock::time_point last_{};
    std::vector<Stage> stages_;
    int frames_ = 0;
};
