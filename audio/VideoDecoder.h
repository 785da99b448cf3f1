#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/MediaStream.h"

struct AVFrame;
struct SwsContext;

// Decodes the first video stream of a media file, picture by picture, into the texture layout the
// video is shown with: A8R8G8B8 (bytes B, G, R, A), rows top first, alpha always opaque.
class VideoDecoder {
public:
    // Null, with the library's reason in `error`, when the file cannot be opened or holds no video
    // it can decode.
    static std::unique_ptr<VideoDecoder> open(const std::string& path, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The next picture into `argb` (width x height x 4 bytes) with its presentation time in seconds
    // from the start of the video; false once the stream has ended.
    bool decode(std::vector<std::uint8_t>& argb, double& seconds);
    // Back to the first picture.
    void rewind();

    int width() const { return width_; }
    int height() const { return height_; }

private:
    VideoDecoder() = default;
    bool checkStream(const std::string& path, std::string& error);
    bool openConverter(std::string& error);
    void convert(const AVFrame* frame, std::vector<std::uint8_t>& argb);
    double secondsOf(const AVFrame* frame);

    MediaStream media_;
    SwsContext* converter_ = nullptr;
    std::vector<std::uint8_t> bgr_;  // the converted picture, rows padded to four bytes
    int width_ = 0;
    int height_ = 0;
    double lastSeconds_ = 0.0;
    bool ended_ = false;
};

// The padded row length of a 24-bit picture: three bytes a pixel, rounded up to four bytes.
constexpr int bgrRowPitch(int width) { return (width * 3 + 3) & ~3; }

// Widens padded 24-bit rows (bytes B, G, R) into A8R8G8B8 rows with opaque alpha.
void expandBgrRows(const std::uint8_t* source, int sourcePitch, int width, int height, std::uint8_t* destination,
                   int destinationPitch);
