#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/MediaStream.h"

struct AVFrame;
struct SwrContext;

// Decodes the first audio stream of a media file into 16-bit interleaved samples at the file's own
// rate: mono stays mono, anything with more channels is mixed to stereo.
class MusicDecoder {
public:
    // Null, with the library's reason in `error`, when the file cannot be opened or holds no audio
    // it can decode.
    static std::unique_ptr<MusicDecoder> open(const std::string& path, std::string& error);
    ~MusicDecoder();
    MusicDecoder(const MusicDecoder&) = delete;
    MusicDecoder& operator=(const MusicDecoder&) = delete;

    // Appends about `frames` frames of samples to `samples`; false once the stream has ended and
    // nothing was added.
    bool decode(int frames, std::vector<std::int16_t>& samples);
    // Back to the first sample.
    void rewind();

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }

private:
    MusicDecoder() = default;
    bool checkStream(const std::string& path, std::string& error) const;
    bool openConverter(std::string& error);
    // One decoded frame converted and appended; false when the decoder has no more to give.
    bool nextFrame(std::vector<std::int16_t>& samples);
    void convert(const AVFrame* frame, std::vector<std::int16_t>& samples);

    MediaStream media_;
    SwrContext* converter_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    bool ended_ = false;
};
