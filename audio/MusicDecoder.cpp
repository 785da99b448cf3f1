#include "audio/MusicDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

std::unique_ptr<MusicDecoder> MusicDecoder::open(const std::string& path, std::string& error) {
    std::unique_ptr<MusicDecoder> decoder(new MusicDecoder);
    if (!decoder->openStream(path, error) || !decoder->openConverter(error)) return nullptr;
    decoder->packet_ = av_packet_alloc();
    decoder->frame_ = av_frame_alloc();
    if (!decoder->packet_ || !decoder->frame_) {
        error = "out of memory";
        return nullptr;
    }
    return decoder;
}

MusicDecoder::~MusicDecoder() {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    swr_free(&converter_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

bool MusicDecoder::openStream(const std::string& path, std::string& error) {
    int result = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (result < 0) {
        error = path + ": " + describe(result);
        return false;
    }
    result = avformat_find_stream_info(format_, nullptr);
    const AVCodec* codec = nullptr;
    if (result >= 0) result = stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (result < 0) {
        error = path + ": no audio: " + describe(result);
        return false;
    }
    codec_ = avcodec_alloc_context3(codec);
    if (!codec_) {
        error = "out of memory";
        return false;
    }
    result = avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar);
    if (result >= 0) result = avcodec_open2(codec_, codec, nullptr);
    if (result < 0 || codec_->sample_rate <= 0 || codec_->ch_layout.nb_channels <= 0) {
        error = path + ": cannot decode its audio" + (result < 0 ? ": " + describe(result) : "");
        return false;
    }
    return true;
}

bool MusicDecoder::openConverter(std::string& error) {
    channels_ = codec_->ch_layout.nb_channels == 1 ? 1 : 2;
    sampleRate_ = codec_->sample_rate;
    AVChannelLayout output;
    av_channel_layout_default(&output, channels_);
    const int result = swr_alloc_set_opts2(&converter_, &output, AV_SAMPLE_FMT_S16, sampleRate_, &codec_->ch_layout,
                                           codec_->sample_fmt, sampleRate_, 0, nullptr);
    if (result < 0 || swr_init(converter_) < 0) {
        error = "cannot convert the audio's samples";
        return false;
    }
    return true;
}

void MusicDecoder::convert(const AVFrame* frame, std::vector<std::int16_t>& samples) {
    const std::size_t start = samples.size();
    const int room = swr_get_out_samples(converter_, frame->nb_samples);
    if (room <= 0) return;
    samples.resize(start + static_cast<std::size_t>(room * channels_));
    auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + start);
    const int converted = swr_convert(converter_, &out, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                      frame->nb_samples);
    samples.resize(start + static_cast<std::size_t>(converted > 0 ? converted * channels_ : 0));
}

// Packets of other streams are passed over; at the end of the file the decoder is drained once.
bool MusicDecoder::feedDecoder() {
    while (!draining_) {
        if (av_read_frame(format_, packet_) < 0) {
            draining_ = true;
            avcodec_send_packet(codec_, nullptr);
            return true;
        }
        const bool ours = packet_->stream_index == stream_;
        const int sent = ours ? avcodec_send_packet(codec_, packet_) : 0;
        av_packet_unref(packet_);
        // A damaged packet is skipped; the music goes on with the next one.
        if (ours && sent >= 0) return true;
    }
    return false;
}

bool MusicDecoder::nextFrame(std::vector<std::int16_t>& samples) {
    for (;;) {
        const int result = avcodec_receive_frame(codec_, frame_);
        if (result >= 0) {
            convert(frame_, samples);
            av_frame_unref(frame_);
            return true;
        }
        if (result != AVERROR(EAGAIN) || !feedDecoder()) return false;
    }
}

bool MusicDecoder::decode(int frames, std::vector<std::int16_t>& samples) {
    if (ended_) return false;
    const std::size_t wanted = samples.size() + static_cast<std::size_t>(frames * channels_);
    const std::size_t before = samples.size();
    while (samples.size() < wanted) {
        if (!nextFrame(samples)) {
            ended_ = true;
            break;
        }
    }
    return samples.size() > before;
}

void MusicDecoder::rewind() {
    av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codec_);
    swr_init(converter_);
    draining_ = false;
    ended_ = false;
}
