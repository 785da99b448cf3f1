#pragma once

#include <AL/al.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

#include "audio/MusicDecoder.h"

class AudioDevice;

// One piece of music playing through its own OpenAL source: a feeder thread decodes ahead and keeps a
// few buffers queued while it runs. The thread only runs while the music plays; every other change is
// made with it stopped, so the decoder is never shared.
class MusicStream {
public:
    // Without an output the stream decodes nothing and never plays.
    MusicStream(std::unique_ptr<MusicDecoder> decoder, std::shared_ptr<AudioDevice> output, float gain);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Plays from where it paused; from the start when stopped or finished.
    void play();
    void pause();
    // Silence, and back to the start.
    void stop();
    bool isPlaying() const;
    float gain() const { return gain_; }

private:
    static constexpr int kBufferCount = 4;
    static constexpr int kFramesPerBuffer = 8192;

    void feed();
    // Decodes into `buffer` and queues it; false at the end of the music.
    bool queue(ALuint buffer);
    void stopFeeding();
    void unqueueAll();

    std::unique_ptr<MusicDecoder> decoder_;
    std::shared_ptr<AudioDevice> output_;
    float gain_;
    ALuint source_ = 0;
    std::array<ALuint, kBufferCount> buffers_{};
    std::thread feeder_;
    std::atomic<bool> feeding_ = false;   // the feeder should run
    std::atomic<bool> finished_ = false;  // the feeder ended with the music
    bool paused_ = false;
};
