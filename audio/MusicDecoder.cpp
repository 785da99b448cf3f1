/*
 * Decodes a file's audio stream into 16-bit interleaved samples. open runs the media open,
 * checkStream and openConverter in that order and gives null at the first failure. decode calls
 * nextFrame until enough samples have been appended; nextFrame takes one decoded frame, resamples
 * it and then releases it. ended_ stays set from the stream's end until rewind.
 */
#include "audio/MusicDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

std::unique_ptr<MusicDecoder> MusicDecoder::open(const std::string& path, std::string& error) {
    std::unique_ptr<MusicDecoder> decoder(new MusicDecoder);
    if (!decoder->media_.open(path, MediaStream::Kind::Audio, error) || !decoder->checkStream(path, error) ||
        !decoder->openConverter(error)) {
        return nullptr;
    }
    return decoder;
}

MusicDecoder::~MusicDecoder() { swr_free(&converter_); }

bool MusicDecoder::checkStream(const std::string& path, std::string& error) const {
    const AVCodecContext* codec = media_.codec();
    if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0) {
        error = path + ": cannot decode its audio";
        return false;
    }
    return true;
}

bool MusicDecoder::openConverter(std::string& error) {
    AVCodecContext* const codec = media_.codec();  // the resampler's set-up takes the layout unconst
    // Mono stays mono and every wider layout becomes stereo; checkStream has already refused zero
    // channels.
    channels_ = codec->ch_layout.nb_channels == 1 ? 1 : 2;
    sampleRate_ = codec->sample_rate;
    AVChannelLayout output;
    av_channel_layout_default(&output, channels_);
    // The input and output rates are the same, so only the sample format and the channel layout
    // change.
    const int result = swr_alloc_set_opts2(&converter_, &output, AV_SAMPLE_FMT_S16, sampleRate_, &codec->ch_layout,
                                           codec->sample_fmt, sampleRate_, 0, nullptr);
    if (result < 0 || swr_init(converter_) < 0) {
        error = "cannot convert the audio's samples";
        return false;
    }
    return true;
}

void MusicDecoder::convert(const AVFrame* frame, std::vector<std::int16_t>& samples) {
    const std::size_t start = samples.size();
    // An upper bound that includes samples the converter still holds; the vector grows to it, then
    // shrinks to what was written.
    const int room = swr_get_out_samples(converter_, frame->nb_samples);
    if (room <= 0) return;
    samples.resize(start + static_cast<std::size_t>(room * channels_));
    auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + start);
    const int converted = swr_convert(converter_, &out, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                      frame->nb_samples);
    samples.resize(start + static_cast<std::size_t>(converted > 0 ? converted * channels_ : 0));
}

bool MusicDecoder::nextFrame(std::vector<std::int16_t>& samples) {
    if (!media_.receiveFrame()) return false;
    convert(media_.frame(), samples);
    av_frame_unref(media_.frame());
    return true;
}

bool MusicDecoder::decode(int frames, std::vector<std::int16_t>& samples) {
    if (ended_) return false;
    // Counted in samples, not frames: 8192 stereo frames ask for 16384 more, and the last frame
    // may overshoot.
    const std::size_t wanted = samples.size() + static_cast<std::size_t>(frames * channels_);
    const std::size_t before = samples.size();
    while (samples.size() < wanted) {
        if (!nextFrame(samples)) {
            ended_ = true;
            break;
        }
    }
    // A short final batch still returns true; the call after it returns false.
    return samples.size() > before;
}

void MusicDecoder::rewind() {
    media_.rewind();
    // Re-initialising the converter drops samples it held from before the rewind.
    swr_init(converter_);
    ended_ = false;
}
