/*
 * Writes a test wave file whose samples come from the media library's encoder rather than from
 * hand-built bytes. The output context, encoder, frame, packet and resampler are set up in order,
 * and each step runs only when the one before it succeeded. A sine is then generated as
 * interleaved floats in chunks, converted to the encoder's sample format, sent through the encoder
 * and written out. The encoder is flushed before the trailer, every object is freed at the end
 * whatever happened, and the result is false if any step failed.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

// A wave file of `frames` frames of a 440 Hz sine at half of full scale on every channel, encoded by
// the media library's own encoder for `codec`, so each encoding is made exactly as a tool would
// write it. False when any step of the encoder fails.
inline bool writeSineWave(const std::string& path, AVCodecID codecId, int channels, int rate, int frames) {
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "wav", path.c_str()) < 0) return false;
    const AVCodec* codec = avcodec_find_encoder(codecId);
    AVStream* stream = codec ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* encoder = stream ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwrContext* converter = nullptr;
    bool written = encoder && frame && packet;
    if (written) {
        av_channel_layout_default(&encoder->ch_layout, channels);
        encoder->sample_rate = rate;
        // The first format the encoder lists is taken, so the resampler below has to turn floats
        // into whatever that format is.
        encoder->sample_fmt = codec->sample_fmts[0];
        encoder->time_base = {1, rate};
        written = avcodec_open2(encoder, codec, nullptr) >= 0 &&
                  avcodec_parameters_from_context(stream->codecpar, encoder) >= 0 &&
                  avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
                  avformat_write_header(format, nullptr) >= 0;
    }
    if (written) {
        // Source and target share the layout and the rate, so the resampler only changes the
        // sample format from interleaved float.
        written = swr_alloc_set_opts2(&converter, &encoder->ch_layout, encoder->sample_fmt, rate, &encoder->ch_layout,
                                      AV_SAMPLE_FMT_FLT, rate, 0, nullptr) >= 0 &&
                  swr_init(converter) >= 0;
    }
    // This is computed even after a failure, so it guards against a null encoder. With no fixed
    // frame size the sine goes in chunks of 1024 frames; for example, 2500 frames go as 1024, 1024
    // and 452.
    const int chunk = encoder && encoder->frame_size > 0 ? encoder->frame_size : 1024;
    // Each sent frame can yield zero or more packets. The inner loop takes them until the encoder
    // has none ready, rescaling each from the encoder's 1/rate time base to the stream's.
    const auto send = [&](AVFrame* input) {
        if (avcodec_send_frame(encoder, input) < 0) return false;
        while (avcodec_receive_packet(encoder, packet) >= 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
        return true;
    };
    for (int start = 0; written && start < frames; start += chunk) {
        // Encoders with a fixed frame size take whole frames; the last is filled with silence.
        const int count = encoder->frame_size > 0 ? chunk : std::min(chunk, frames - start);
        std::vector<float> sine(static_cast<std::size_t>(count * channels), 0.0f);
        // With a fixed frame size of 1152 and 2500 frames, the third chunk holds 196 sine frames
        // and 956 zeros.
        for (int i = 0; i < count && start + i < frames; ++i) {
            const float value = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(start + i) / rate);
            for (int c = 0; c < channels; ++c) sine[static_cast<std::size_t>(i * channels + c)] = value;
        }
        av_frame_unref(frame);
        frame->format = encoder->sample_fmt;
        frame->nb_samples = count;
        frame->sample_rate = rate;
        // Timestamps count frames in the 1/rate time base, so each chunk starts at the index of
        // its first frame.
        frame->pts = start;
        written = av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout) >= 0 &&
                  av_frame_get_buffer(frame, 0) >= 0;
        const auto* in = reinterpret_cast<const std::uint8_t*>(sine.data());
        written = written && swr_convert(converter, frame->extended_data, count, &in, count) == count && send(frame);
    }
    // A null frame flushes the encoder so its last packets are written before the trailer; this is
    // skipped once anything has failed.
    written = written && send(nullptr) && av_write_trailer(format) >= 0;
    swr_free(&converter);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    // The output is closed only if it was opened.
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    return written;
}
