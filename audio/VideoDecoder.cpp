/*
 * Decodes video frames through FFmpeg. MediaStream supplies the codec and frames, swscale converts
 * each frame to padded 24-bit BGR at the stream's first size, and expandBgrRows widens that into
 * the 32-bit texture layout. open must finish checkStream before openConverter, because the
 * converter and the BGR buffer are sized from the dimensions checkStream records. decode yields
 * timed pictures until the stream ends, and rewind starts it over.
 */
#include "audio/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

// Pictures this large would not fit a texture anyway; the bound keeps the row arithmetic in range.
constexpr int kLargestSide = 16384;

}  // namespace

void expandBgrRows(const std::uint8_t* source, int sourcePitch, int width, int height, std::uint8_t* destination,
                   int destinationPitch) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(y) * sourcePitch;
        std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(y) * destinationPitch;
        // Pointers advance per pixel while each row restarts from its pitch, which skips the
        // source's padding; for example, at width 5 each row reads 15 of its 16 bytes.
        for (int x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            // B, G, R, A in memory is the little-endian layout of A8R8G8B8.
            out[3] = 0xFF;
        }
    }
}

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& path, std::string& error) {
    // Plain new, because make_unique cannot reach the private constructor.
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder);
    // The short-circuit order matters: checkStream reads the codec that media_.open set up, and
    // openConverter uses the dimensions checkStream stored.
    if (!decoder->media_.open(path, MediaStream::Kind::Video, error) || !decoder->checkStream(path, error) ||
        !decoder->openConverter(error)) {
        return nullptr;
    }
    return decoder;
}

// sws_freeContext does nothing on null, which covers a decoder dropped before openConverter ran.
VideoDecoder::~VideoDecoder() { sws_freeContext(converter_); }

bool VideoDecoder::checkStream(const std::string& path, std::string& error) {
    const AVCodecContext* codec = media_.codec();
    width_ = codec->width;
    height_ = codec->height;
    // With sides at most 16384, row sizes such as 16384 * 4 = 65536 bytes and whole pictures stay
    // well inside int and size_t.
    if (width_ <= 0 || height_ <= 0 || width_ > kLargestSide || height_ > kLargestSide ||
        codec->pix_fmt == AV_PIX_FMT_NONE) {
        error = path + ": cannot decode its video";
        return false;
    }
    return true;
}

bool VideoDecoder::openConverter(std::string& error) {
    converter_ = sws_getContext(width_, height_, media_.codec()->pix_fmt, width_, height_, AV_PIX_FMT_BGR24, SWS_BILINEAR,
                                nullptr, nullptr, nullptr);
    if (!converter_) {
        error = "cannot convert the video's pictures";
        return false;
    }
    // Example: width 5 gives a pitch of (15 + 3) & ~3 = 16, so a 5x2 picture takes 32 bytes.
    bgr_.resize(static_cast<std::size_t>(bgrRowPitch(width_)) * static_cast<std::size_t>(height_));
    return true;
}

// A stream whose pictures change size part-way is shown at its first size: later pictures are
// scaled to it.
void VideoDecoder::convert(const AVFrame* frame, std::vector<std::uint8_t>& argb) {
    // The cached context is reused while the source size and format match, and replaced when they
    // change.
    converter_ = sws_getCachedContext(converter_, frame->width, frame->height,
                                      static_cast<AVPixelFormat>(frame->format), width_, height_, AV_PIX_FMT_BGR24,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
    // argb gets its full size even when no converter exists, so the caller always receives a
    // buffer of width x height x 4 bytes.
    argb.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    if (!converter_) return;
    std::uint8_t* rows[4] = {bgr_.data(), nullptr, nullptr, nullptr};
    const int pitches[4] = {bgrRowPitch(width_), 0, 0, 0};
    // Converts the whole source picture into bgr_ at the first size.
    sws_scale(converter_, frame->data, frame->linesize, 0, frame->height, rows, pitches);
    expandBgrRows(bgr_.data(), bgrRowPitch(width_), width_, height_, argb.data(), width_ * 4);
}

// A picture without a time of its own follows the one before it.
double VideoDecoder::secondsOf(const AVFrame* frame) {
    const AVStream* stream = media_.stream();
    // Example: time base 1/1000, start_time 1000 and timestamp 3500 give (3500 - 1000) / 1000 =
    // 2.5 seconds.
    if (frame->best_effort_timestamp == AV_NOPTS_VALUE) return lastSeconds_;
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    lastSeconds_ = static_cast<double>(frame->best_effort_timestamp - start) * av_q2d(stream->time_base);
    return lastSeconds_;
}

bool VideoDecoder::decode(std::vector<std::uint8_t>& argb, double& seconds) {
    // Once ended, the decoder stays ended until rewind, so no more frames are asked of the stream.
    if (ended_ || !media_.receiveFrame()) {
        ended_ = true;
        return false;
    }
    AVFrame* const frame = media_.frame();
    convert(frame, argb);
    seconds = secondsOf(frame);
    // Releases the frame's buffers so the next receiveFrame can fill the same frame.
    av_frame_unref(frame);
    return true;
}

void VideoDecoder::rewind() {
    media_.rewind();
    ended_ = false;
    // Times start again at zero, so a picture without a timestamp after rewinding does not inherit
    // the old time.
    lastSeconds_ = 0.0;
}
