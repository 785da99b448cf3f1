#include "audio/MusicStream.h"

#include <chrono>
#include <vector>

#include "audio/AudioDevice.h"

namespace {

// Long enough to keep the thread idle, short against a buffer's length (8192 frames: 0.19 s at 44.1 kHz).
constexpr std::chrono::milliseconds kFeedInterval{20};

}  // namespace

MusicStream::MusicStream(std::unique_ptr<MusicDecoder> decoder, std::shared_ptr<AudioDevice> output, float gain)
    : decoder_(std::move(decoder)), output_(std::move(output)), gain_(gain) {
    if (!output_) return;
    alGenSources(1, &source_);
    alGenBuffers(kBufferCount, buffers_.data());
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source_, AL_GAIN, gain_);
}

MusicStream::~MusicStream() {
    if (!output_) return;
    stopFeeding();
    alSourceStop(source_);
    unqueueAll();
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBufferCount, buffers_.data());
}

bool MusicStream::queue(ALuint buffer) {
    std::vector<std::int16_t> samples;
    if (!decoder_->decode(kFramesPerBuffer, samples)) return false;
    const ALenum format = decoder_->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 decoder_->sampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    return true;
}

// Refills each buffer the source has finished with. The source stops by itself when the decoder
// falls behind; it is started again while music remains, and the thread ends with the music.
void MusicStream::feed() {
    bool more = true;
    while (feeding_) {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && more; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            more = queue(buffer);
        }
        ALint state = AL_STOPPED, queued = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
        if (state == AL_STOPPED) {
            if (!more) break;
            if (queued > 0) alSourcePlay(source_);
        }
        std::this_thread::sleep_for(kFeedInterval);
    }
    finished_ = !more;
}

void MusicStream::play() {
    if (!output_ || (feeding_ && !finished_)) return;
    stopFeeding();
    if (!paused_) {
        stop();
        for (const ALuint buffer : buffers_) {
            if (!queue(buffer)) break;
        }
    }
    paused_ = false;
    alSourcePlay(source_);
    finished_ = false;
    feeding_ = true;
    feeder_ = std::thread(&MusicStream::feed, this);
}

void MusicStream::pause() {
    if (!output_ || !feeding_ || finished_) return;
    stopFeeding();
    alSourcePause(source_);
    paused_ = true;
}

void MusicStream::stop() {
    if (!output_) return;
    stopFeeding();
    alSourceStop(source_);
    unqueueAll();
    decoder_->rewind();
    paused_ = false;
}

bool MusicStream::isPlaying() const {
    if (!output_) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void MusicStream::stopFeeding() {
    feeding_ = false;
    if (feeder_.joinable()) feeder_.join();
}

// A stopped source marks every queued buffer processed, so all of them come off.
void MusicStream::unqueueAll() {
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    for (; queued > 0; --queued) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
    }
}
