#include "audio/VideoStream.h"

VideoStream::VideoStream(std::unique_ptr<VideoDecoder> decoder)
    : decoder_(std::move(decoder)), width_(decoder_->width()), height_(decoder_->height()) {}

VideoStream::~VideoStream() { halt(); }

void VideoStream::play() {
    if (player_.joinable()) {
        const std::lock_guard lock(mutex_);
        if (playing_) return;
    }
    halt();
    if (finished_) stop();
    {
        const std::lock_guard lock(mutex_);
        playing_ = true;
    }
    // The clock starts so that the picture after the last one shown keeps its distance from it.
    const auto start = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(position_));
    player_ = std::thread(&VideoStream::run, this, start);
}

void VideoStream::pause() { halt(); }

void VideoStream::stop() {
    halt();
    decoder_->rewind();
    position_ = 0.0;
    finished_ = false;
    holding_ = false;
}

bool VideoStream::takePicture(std::vector<std::uint8_t>& argb) {
    const std::lock_guard lock(mutex_);
    if (!pictureWaiting_) return false;
    argb.swap(picture_);
    pictureWaiting_ = false;
    return true;
}

std::vector<long> VideoStream::takeEvents() {
    const std::lock_guard lock(mutex_);
    std::vector<long> events;
    events.swap(events_);
    return events;
}

void VideoStream::run(Clock::time_point start) {
    std::vector<std::uint8_t> picture;
    double seconds = 0.0;
    while (nextPicture(picture, seconds)) {
        if (!waitUntil(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)))) {
            held_.swap(picture);
            heldSeconds_ = seconds;
            holding_ = true;
            return;
        }
        publish(picture, seconds);
    }
    finished_ = true;
    const std::lock_guard lock(mutex_);
    playing_ = false;
    events_.push_back(kVideoCompleteEvent);
}

bool VideoStream::nextPicture(std::vector<std::uint8_t>& argb, double& seconds) {
    if (!holding_) return decoder_->decode(argb, seconds);
    argb.swap(held_);
    seconds = heldSeconds_;
    holding_ = false;
    return true;
}

void VideoStream::publish(std::vector<std::uint8_t>& argb, double seconds) {
    position_ = seconds;
    const std::lock_guard lock(mutex_);
    picture_.swap(argb);
    pictureWaiting_ = true;
}

bool VideoStream::waitUntil(Clock::time_point when) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_until(lock, when, [this] { return !playing_; });
}

void VideoStream::halt() {
    {
        const std::lock_guard lock(mutex_);
        playing_ = false;
    }
    wake_.notify_all();
    if (player_.joinable()) player_.join();
}
