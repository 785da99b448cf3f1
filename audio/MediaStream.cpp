#include "audio/MediaStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace {

std::string describeMediaError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Stream files are content: they may only read themselves from disk. Playlists (HLS, concat and
// the like) would open other files, outside the game root or on the network, so only the single-file
// containers a soundtrack or video is stored in are recognised.
constexpr const char* kProtocols = "file";
constexpr const char* kContainers = "wav,mp3,ogg,flac,aiff,au,asf,avi,mpeg,mov,matroska";

// Opens `path` as a local file in one of the allowed containers; the library's result code.
int openLocalContainer(AVFormatContext** format, const std::string& path) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
    av_dict_set(&options, "format_whitelist", kContainers, 0);
    // The "file:" prefix keeps a colon in the name from choosing another protocol.
    const int result = avformat_open_input(format, ("file:" + path).c_str(), nullptr, &options);
    av_dict_free(&options);
    return result;
}

}  // namespace

MediaStream::~MediaStream() {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

bool MediaStream::open(const std::string& path, Kind kind, std::string& error) {
    const char* const kindWord = kind == Kind::Audio ? "audio" : "video";
    int result = openLocalContainer(&format_, path);
    if (result < 0) {
        error = path + ": " + describeMediaError(result);
        return false;
    }
    result = avformat_find_stream_info(format_, nullptr);
    const AVCodec* codec = nullptr;
    const AVMediaType type = kind == Kind::Audio ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO;
    if (result >= 0) result = stream_ = av_find_best_stream(format_, type, -1, -1, &codec, 0);
    if (result < 0) {
        error = path + ": no " + kindWord + ": " + describeMediaError(result);
        return false;
    }
    codec_ = avcodec_alloc_context3(codec);
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!codec_ || !packet_ || !frame_) {
        error = "out of memory";
        return false;
    }
    result = avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar);
    if (result >= 0) result = avcodec_open2(codec_, codec, nullptr);
    if (result < 0) {
        error = path + ": cannot decode its " + kindWord + ": " + describeMediaError(result);
        return false;
    }
    return true;
}

const AVStream* MediaStream::stream() const { return format_->streams[stream_]; }

bool MediaStream::feedDecoder() {
    while (!draining_) {
        if (av_read_frame(format_, packet_) < 0) {
            draining_ = true;
            avcodec_send_packet(codec_, nullptr);
            return true;
        }
        const bool ours = packet_->stream_index == stream_;
        const int sent = ours ? avcodec_send_packet(codec_, packet_) : 0;
        av_packet_unref(packet_);
        if (ours && sent >= 0) return true;
    }
    return false;
}

bool MediaStream::receiveFrame() {
    for (;;) {
        const int result = avcodec_receive_frame(codec_, frame_);
        if (result >= 0) return true;
        if (result != AVERROR(EAGAIN) || !feedDecoder()) return false;
    }
}

void MediaStream::rewind() {
    av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codec_);
    draining_ = false;
}
