#pragma once

#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

// The best stream of one kind in a media file, with its decoder opened: what the music and the video
// decoders share. Packets of other streams are passed over; at the end of the file the decoder is
// drained once, and a damaged packet is skipped so the stream goes on with the next one.
class MediaStream {
public:
    enum class Kind { Audio, Video };

    MediaStream() = default;
    ~MediaStream();
    MediaStream(const MediaStream&) = delete;
    MediaStream& operator=(const MediaStream&) = delete;

    // False, with the path and the library's reason in `error`, when the file cannot be opened, is not
    // a single local file in a known container (a playlist, for one, is refused), has no stream of
    // `kind`, or its decoder cannot be opened.
    bool open(const std::string& path, Kind kind, std::string& error);

    // The next decoded frame into `frame()`; false when the decoder has no more to give. The caller
    // unreferences the frame when done with it.
    bool receiveFrame();
    // Back to the start of the file, the decoder emptied.
    void rewind();

    AVCodecContext* codec() const { return codec_; }
    AVFrame* frame() const { return frame_; }
    const AVStream* stream() const;

private:
    bool feedDecoder();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    int stream_ = -1;
    bool draining_ = false;
};
