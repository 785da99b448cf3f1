/*
 * Ties a VideoStream to a texture. Opening makes both, and each texture() call on the main thread
 * copies any newly arrived picture into the texture. pumpVideoEvents turns the stream's completion
 * event into the at-end flag.
 */
#include "audio/VideoTexture.h"

#include "audio/VideoDecoder.h"
#include "audio/VideoStream.h"
#include "gfx/D3DConstants.h"
#include "gfx/Texture.h"

VideoTexture::VideoTexture() = default;
VideoTexture::~VideoTexture() = default;

bool VideoTexture::openVideo(const std::string& path, std::string& error) {
    // The old video is torn down first, so a failed open leaves nothing open.
    releaseVideo();
    auto decoder = VideoDecoder::open(path, error);
    if (!decoder) return false;
    auto texture = gfx::Texture::create(decoder->width(), decoder->height(), 1, 0, gfx::D3DFMT_A8R8G8B8, error);
    if (!texture) return false;
    // Zero bytes give black with zero alpha until the first picture arrives.
    std::vector<std::uint8_t> black(static_cast<std::size_t>(decoder->width()) *
                                        static_cast<std::size_t>(decoder->height()) * 4,
                                    0);
    texture->writeLevel(0, black.data(), black.size());
    // Both members are stored only after the decoder and the texture have both been made.
    texture_ = std::move(texture);
    stream_ = std::make_unique<VideoStream>(std::move(decoder));
    return true;
}

void VideoTexture::playVideo() {
    if (!stream_) return;
    atEnd_ = false;
    stream_->play();
}

void VideoTexture::stopVideo() {
    if (stream_) stream_->stop();
}

// The stream goes first: its thread must be stopped before anything it reaches is freed.
void VideoTexture::releaseVideo() {
    stream_.reset();
    texture_.reset();
}

void VideoTexture::pumpVideoEvents() {
    if (!stream_) return;
    for (const long event : stream_->takeEvents()) {
        if (event == kVideoCompleteEvent) atEnd_ = true;
    }
}

const gfx::Texture* VideoTexture::texture() {
    if (!stream_) return nullptr;
    // Only a new picture is written; otherwise the texture keeps the last one.
    if (stream_->takePicture(picture_)) texture_->writeLevel(0, picture_.data(), picture_.size());
    return texture_.get();
}
