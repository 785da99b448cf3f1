/*
 * Adds up frame time per stage. startFrame waits for the device to finish, starts the clock and
 * counts the frame. Each mark waits again and adds the elapsed milliseconds to its stage. report
 * divides the totals by the frame count. Marks made with no device, or before any startFrame, are
 * ignored.
 */
#include "engine/FrameStageTimes.h"

#include <cstdio>

#include "gfx/Device.h"

void FrameStageTimes::startFrame() {
    if (!device_) return;
    device_->finish();
    last_ = Clock::now();
    ++frames_;
}

void FrameStageTimes::mark(std::string_view stage) {
    if (!device_ || frames_ == 0) return;
    device_->finish();
    const Clock::time_point now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    for (Stage& known : stages_) {
        if (known.name == stage) {
            known.totalMs += ms;
            return;
        }
    }
    // A new name is appended, so report lists stages in first-seen order.
    stages_.push_back({std::string(stage), ms});
}

std::string FrameStageTimes::report() const {
    if (frames_ == 0) return {};
    double total = 0.0;
    for (const Stage& stage : stages_) total += stage.totalMs;
    std::string text = "stage times over " + std::to_string(frames_) + " frames (ms per frame, share):\n";
    char line[128];
    for (const Stage& stage : stages_) {
        // With totals of 30 ms and 10 ms over 10 frames, the lines read 3.00 at 75.0% and 1.00 at
        // 25.0%, and "all" reads 4.00.
        std::snprintf(line, sizeof line, "  %-24s %8.2f  %5.1f%%\n", stage.name.c_str(), stage.totalMs / frames_,
                      total > 0.0 ? 100.0 * stage.totalMs / total : 0.0);
        text += line;
    }
    std::snprintf(line, sizeof line, "  %-24s %8.2f\n", "all", total / frames_);
    return text + line;
}
