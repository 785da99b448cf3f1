/*
 * Encodes a list of solid-colour pictures into an MPEG-4 video in an AVI container for tests. The
 * container, encoder, frame, packet and RGB-to-YUV converter are made first; then the encoder is
 * configured and opened, and the header is written. Each colour fills one RGB buffer, which is
 * converted into the frame and sent, and drain writes whatever packets come out. A final null
 * frame flushes the encoder before the trailer, and all objects are freed on every path.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

// Writes a small MPEG-4 video in an AVI file: one solid colour (0xRRGGBB) per picture at `rate`
// pictures a second. False when any step of the encoder fails.
inline bool writeSolidVideo(const std::string& path, int width, int height, int rate,
                            const std::vector<std::uint32_t>& colours) {
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "avi", path.c_str()) < 0) return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = codec ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* encoder = stream ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // Input and output are the same size, and point sampling is enough because every picture is a
    // single colour.
    SwsContext* converter = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                                           SWS_POINT, nullptr, nullptr, nullptr);
    bool written = encoder && frame && packet && converter;
    if (written) {
        encoder->width = width;
        encoder->height = height;
        encoder->time_base = {1, rate};
        encoder->framerate = {rate, 1};
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        // A group size of 1 makes every picture a key frame.
        encoder->gop_size = 1;
        // This selects fixed-quality mode: the quantiser is set to 2 through global_quality, which
        // is given in lambda units.
        encoder->flags |= AV_CODEC_FLAG_QSCALE;
        encoder->global_quality = FF_QP2LAMBDA * 2;
        // This is set before the header is written; the muxer may still change it, which is why
        // drain rescales packets.
        stream->time_base = encoder->time_base;
        frame->format = encoder->pix_fmt;
        frame->width = width;
        frame->height = height;
        written = avcodec_open2(encoder, codec, nullptr) >= 0 &&
                  avcodec_parameters_from_context(stream->codecpar, encoder) >= 0 &&
                  av_frame_get_buffer(frame, 0) >= 0 && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
                  avformat_write_header(format, nullptr) >= 0;
    }
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) >= 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // A failed write clears written, but the loop still empties the encoder of ready
            // packets.
            if (av_interleaved_write_frame(format, packet) < 0) written = false;
        }
    };
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = 0; written && i < colours.size(); ++i) {
        for (std::size_t p = 0; p < rgb.size(); p += 3) {
            // 0xRRGGBB is unpacked high byte first; for example, 0xFF8000 gives red 255, green 128
            // and blue 0.
            rgb[p] = static_cast<std::uint8_t>(colours[i] >> 16);
            rgb[p + 1] = static_cast<std::uint8_t>(colours[i] >> 8);
            rgb[p + 2] = static_cast<std::uint8_t>(colours[i]);
        }
        const std::uint8_t* rows[1] = {rgb.data()};
        const int pitches[1] = {width * 3};
        // The encoder may still hold the previous picture's buffer, so the frame is made writable
        // before it is overwritten. sws_scale returns the height of the slice it wrote, which here
        // must be the whole picture.
        written = av_frame_make_writable(frame) >= 0 &&
                  sws_scale(converter, rows, pitches, 0, height, frame->data, frame->linesize) == height;
        // Picture i sits at i/rate seconds in the 1/rate time base.
        frame->pts = static_cast<std::int64_t>(i);
        if (written) written = avcodec_send_frame(encoder, frame) >= 0;
        if (written) drain();
    }
    if (written) written = avcodec_send_frame(encoder, nullptr) >= 0;
    if (written) drain();
    if (written) written = av_write_trailer(format) >= 0;
    if (format && format->pb) avio_closep(&format->pb);
    sws_freeContext(converter);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(format);
    return written;
}
