#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/VideoDecoder.h"

// The event a video posts when its last picture has been shown, numbered as media graphs number it.
constexpr long kVideoCompleteEvent = 1;

// Plays a video's pictures at their own pace on a thread of its own: each decoded picture waits for
// its presentation time and then replaces the one waiting to be shown. The thread runs only while the
// video plays; every other change is made with it stopped, so the decoder is never shared. The
// picture and the events cross to the main thread under one lock.
class VideoStream {
public:
    explicit VideoStream(std::unique_ptr<VideoDecoder> decoder);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    // Plays from where it stopped; from the start once it has finished.
    void play();
    // Halts at the current picture; the next play goes on from there.
    void pause();
    // Halts, and back to the start.
    void stop();

    // The newest picture not taken yet, swapped into `argb`; false when none has arrived.
    bool takePicture(std::vector<std::uint8_t>& argb);
    // The events posted since the last call, oldest first.
    std::vector<long> takeEvents();

    int width() const { return width_; }
    int height() const { return height_; }

private:
    using Clock = std::chrono::steady_clock;

    void run(Clock::time_point start);
    // The picture a halt interrupted, else the next one decoded; false at the end of the video.
    bool nextPicture(std::vector<std::uint8_t>& argb, double& seconds);
    // Waits until `when` or until the stream is halted; false when halted.
    bool waitUntil(Clock::time_point when);
    void publish(std::vector<std::uint8_t>& argb, double seconds);
    void halt();

    std::unique_ptr<VideoDecoder> decoder_;
    const int width_;
    const int height_;
    std::thread player_;
    // Touched by the player thread only while it runs, and by the caller only while it does not.
    double position_ = 0.0;  // presentation time of the last picture shown
    bool finished_ = false;  // the player reached the end
    std::vector<std::uint8_t> held_;  // decoded but not yet due when the player was halted
    double heldSeconds_ = 0.0;
    bool holding_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool playing_ = false;
    std::vector<std::uint8_t> picture_;
    bool pictureWaiting_ = false;
    std::vector<long> events_;
};
