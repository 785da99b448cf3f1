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

    // Plays from the start; nothing while it is playing.
    void play();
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
    // Waits until `when` or until the stream is halted; false when halted.
    bool waitUntil(Clock::time_point when);
    void publish(std::vector<std::uint8_t>& argb);
    void halt();

    std::unique_ptr<VideoDecoder> decoder_;
    const int width_;
    const int height_;
    std::thread player_;
    bool started_ = false;  // the decoder has moved on from the start since the last rewind

    std::mutex mutex_;
    std::condition_variable wake_;
    bool playing_ = false;
    std::vector<std::uint8_t> picture_;
    bool pictureWaiting_ = false;
    std::vector<long> events_;
};
