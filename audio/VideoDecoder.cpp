#include "audio/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Pictures this large would not fit a texture anyway; the bound keeps the row arithmetic in range.
constexpr int kLargestSide = 16384;

}  // namespace

void expandBgrRows(const std::uint8_t* source, int sourcePitch, int width, int height, std::uint8_t* destination,
                   int destinationPitch) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(y) * sourcePitch;
        std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(y) * destinationPitch;
        for (int x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 0xFF;
        }
    }
}

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& path, std::string& error) {
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder);
    if (!decoder->openStream(path, error) || !decoder->openConverter(error)) return nullptr;
    decoder->packet_ = av_packet_alloc();
    decoder->frame_ = av_frame_alloc();
    if (!decoder->packet_ || !decoder->frame_) {
        error = "out of memory";
        return nullptr;
    }
    return decoder;
}

VideoDecoder::~VideoDecoder() {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    sws_freeContext(converter_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

bool VideoDecoder::openStream(const std::string& path, std::string& error) {
    int result = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (result < 0) {
        error = path + ": " + describe(result);
        return false;
    }
    result = avformat_find_stream_info(format_, nullptr);
    const AVCodec* codec = nullptr;
    if (result >= 0) result = stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (result < 0) {
        error = path + ": no video: " + describe(result);
        return false;
    }
    codec_ = avcodec_alloc_context3(codec);
    if (!codec_) {
        error = "out of memory";
        return false;
    }
    result = avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar);
    if (result >= 0) result = avcodec_open2(codec_, codec, nullptr);
    width_ = codec_->width;
    height_ = codec_->height;
    if (result < 0 || width_ <= 0 || height_ <= 0 || width_ > kLargestSide || height_ > kLargestSide ||
        codec_->pix_fmt == AV_PIX_FMT_NONE) {
        error = path + ": cannot decode its video" + (result < 0 ? ": " + describe(result) : "");
        return false;
    }
    return true;
}

bool VideoDecoder::openConverter(std::string& error) {
    converter_ = sws_getContext(width_, height_, codec_->pix_fmt, width_, height_, AV_PIX_FMT_BGR24, SWS_BILINEAR,
                                nullptr, nullptr, nullptr);
    if (!converter_) {
        error = "cannot convert the video's pictures";
        return false;
    }
    bgr_.resize(static_cast<std::size_t>(bgrRowPitch(width_)) * static_cast<std::size_t>(height_));
    return true;
}

// A stream whose pictures change size part-way is shown at its first size: later pictures are
// scaled to it.
void VideoDecoder::convert(std::vector<std::uint8_t>& argb) {
    converter_ = sws_getCachedContext(converter_, frame_->width, frame_->height,
                                      static_cast<AVPixelFormat>(frame_->format), width_, height_, AV_PIX_FMT_BGR24,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
    argb.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    if (!converter_) return;
    std::uint8_t* rows[4] = {bgr_.data(), nullptr, nullptr, nullptr};
    const int pitches[4] = {bgrRowPitch(width_), 0, 0, 0};
    sws_scale(converter_, frame_->data, frame_->linesize, 0, frame_->height, rows, pitches);
    expandBgrRows(bgr_.data(), bgrRowPitch(width_), width_, height_, argb.data(), width_ * 4);
}

// A picture without a time of its own follows the one before it.
double VideoDecoder::secondsOf(const AVFrame* frame) {
    const AVStream* stream = format_->streams[stream_];
    if (frame->best_effort_timestamp == AV_NOPTS_VALUE) return lastSeconds_;
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    lastSeconds_ = static_cast<double>(frame->best_effort_timestamp - start) * av_q2d(stream->time_base);
    return lastSeconds_;
}

// Packets of other streams are passed over; at the end of the file the decoder is drained once.
bool VideoDecoder::feedDecoder() {
    while (!draining_) {
        if (av_read_frame(format_, packet_) < 0) {
            draining_ = true;
            avcodec_send_packet(codec_, nullptr);
            return true;
        }
        const bool ours = packet_->stream_index == stream_;
        const int sent = ours ? avcodec_send_packet(codec_, packet_) : 0;
        av_packet_unref(packet_);
        // A damaged packet is skipped; the video goes on with the next one.
        if (ours && sent >= 0) return true;
    }
    return false;
}

bool VideoDecoder::decode(std::vector<std::uint8_t>& argb, double& seconds) {
    while (!ended_) {
        const int result = avcodec_receive_frame(codec_, frame_);
        if (result >= 0) {
            convert(argb);
            seconds = secondsOf(frame_);
            av_frame_unref(frame_);
            return true;
        }
        if (result != AVERROR(EAGAIN) || !feedDecoder()) ended_ = true;
    }
    return false;
}

void VideoDecoder::rewind() {
    av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codec_);
    draining_ = false;
    ended_ = false;
    lastSeconds_ = 0.0;
}
