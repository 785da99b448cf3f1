#pragma once

#include <cstdint>

namespace platform {

// Milliseconds, read once per idle iteration of the main loop.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual std::uint64_t nowMs() = 0;
    // Returns once the clock has reached `deadlineMs`. A clock without real time (the fixed step) has
    // nothing to wait for and returns at once.
    virtual void waitUntilMs(std::uint64_t deadlineMs) { static_cast<void>(deadlineMs); }
};

class SdlClock final : public FrameClock {
public:
    std::uint64_t nowMs() override;
    void waitUntilMs(std::uint64_t deadlineMs) override;
};

// Advances by exactly one step per reading, so a run's frame times are the same every time.
class FixedStepClock final : public FrameClock {
public:
    explicit FixedStepClock(std::uint64_t stepMs) : stepMs_(stepMs) {}
    std::uint64_t nowMs() override { return now_ += stepMs_; }

private:
    std::uint64_t stepMs_;
    std::uint64_t now_ = 0;
};

}  // namespace platform
