#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VideoStream;
namespace gfx {
class Texture;
}

// A video played onto a texture that scripts draw as an image. Pictures are decoded and timed on the
// video's own thread; the texture, like every GL object, is filled on the main thread, with the
// newest picture, whenever the texture is asked for.
class VideoTexture {
public:
    VideoTexture();
    ~VideoTexture();
    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;

    // Replaces any earlier video with the one at `path` and a clear texture of its size, ready to
    // play. False, with the library's reason in `error` and nothing open, when the file holds no
    // video that can be decoded or the texture cannot be made.
    bool openVideo(const std::string& path, std::string& error);
    // Each does nothing without an open video.
    void playVideo();  // clears the at-end flag and plays from the start, unless already playing
    void stopVideo();  // halts, back to the start; the texture keeps the last picture
    void releaseVideo();

    // Reads the events the video posted; its completion sets the at-end flag.
    void pumpVideoEvents();
    bool isVideoAtEnd() const { return atEnd_; }

    // The texture with the newest picture, or null without an open video.
    const gfx::Texture* texture();
    bool isOpen() const { return stream_ != nullptr; }

private:
    std::unique_ptr<VideoStream> stream_;
    std::unique_ptr<gfx::Texture> texture_;
    std::vector<std::uint8_t> picture_;
    bool atEnd_ = false;
};
