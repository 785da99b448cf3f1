/*
 * Runs a playback thread that decodes pictures, waits until each one's time as measured from the
 * play call, and hands the picture over through a slot guarded by the mutex. The main thread polls
 * that slot for pictures and events. playing_ both marks playback and cancels the wait: halt
 * clears it, wakes the thread and joins it. stop adds a rewind, and play calls stop first, so each
 * play begins at the start.
 */
#include "audio/VideoStream.h"

VideoStream::VideoStream(std::unique_ptr<VideoDecoder> decoder)
    : decoder_(std::move(decoder)), width_(decoder_->width()), height_(decoder_->height()) {}

VideoStream::~VideoStream() { halt(); }

void VideoStream::play() {
    {
        const std::lock_guard lock(mutex_);
        // Read under the lock because the thread clears playing_ when it ends by itself.
        if (playing_) return;
    }
    // Joins any finished thread and rewinds before the new thread is assigned; assigning to a
    // joinable std::thread would terminate the program.
    stop();
    {
        const std::lock_guard lock(mutex_);
        playing_ = true;
    }
    started_ = true;
    player_ = std::thread(&VideoStream::run, this, Clock::now());
}

// A player that ended by itself is joined here too.
void VideoStream::stop() {
    halt();
    // The rewind is skipped while the decoder has not moved from the start.
    if (started_) decoder_->rewind();
    started_ = false;
}

bool VideoStream::takePicture(std::vector<std::uint8_t>& argb) {
    const std::lock_guard lock(mutex_);
    if (!pictureWaiting_) return false;
    // Swapping hands the picture over without a copy, and returns the caller's old buffer to
    // circulate back to the thread.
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
    while (decoder_->decode(picture, seconds)) {
        // A late picture does not wait at all; the wait gives false only when playing_ has been
        // cleared.
        if (!waitUntil(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)))) {
            return;
        }
        publish(picture);
    }
    // A halted run returns above without posting, so only a natural end sends the completion
    // event.
    const std::lock_guard lock(mutex_);
    playing_ = false;
    events_.push_back(kVideoCompleteEvent);
}

void VideoStream::publish(std::vector<std::uint8_t>& argb) {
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
