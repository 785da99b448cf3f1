/*
 * Builds the looping menu banner picture by picture from two sine waves mapped onto a three-colour
 * ramp, then encodes it as MPEG-4 in an AVI. writeVideo creates the stream folder, opens a
 * BannerEncoder, feeds it makeBannerFrame(0) to makeBannerFrame(bannerFrames - 1) with each index
 * as its timestamp, then calls finish to flush the encoder and write the trailer. writeVideo calls
 * add and finish only after open has succeeded. BannerEncoder owns every FFmpeg object it
 * allocates and frees them in its destructor, whether or not open got that far.
 */
#include "Video.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <system_error>

#include "Colour.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace content {
namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr const char* bannerName = "menu_banner.avi";

constexpr Colour night{0.04, 0.05, 0.14};
constexpr Colour dusk{0.45, 0.22, 0.35};
constexpr Colour ember{0.95, 0.70, 0.35};

// Every wave turns a whole number of times over the loop, so picture n and picture n + frames agree.
double light(double x, double y, double loop)
{
    // Across one loop (0 to 1) wave a's phase advances by one full turn and wave b's by two turns
    // backwards, so at frame 48 both match frame 0.
    const double a = std::sin(twoPi * (1.5 * x + loop) + 2.0 * y);
    const double b = std::sin(twoPi * (0.5 * x - 2.0 * loop) + 5.0 * y + 1.0);
    // The two waves keep glow within 0 to 1. The (1 - 0.6y) factor darkens towards the bottom row,
    // to 0.4 of the glow at y = 1.
    const double glow = 0.5 + 0.3 * a + 0.2 * b;
    return std::clamp(glow * (1.0 - 0.6 * y), 0.0, 1.0);
}

std::uint8_t channel(double unit)
{
    // Clamps before scaling so out-of-range colours saturate. For example, 0.5 becomes 127.5,
    // which lround turns into 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

class BannerEncoder {
public:
    ~BannerEncoder()
    {
        // pb is set only once avio_open has succeeded, so the file is closed only if it was
        // opened; the frees after it accept the nulls a partly failed open leaves.
        if (format_ && format_->pb)
            avio_closep(&format_->pb);
        sws_freeContext(converter_);
        av_packet_free(&packet_);
        av_frame_free(&frame_);
        avcodec_free_context(&encoder_);
        avformat_free_context(format_);
    }

    bool open(const std::string& path)
    {
        // On failure format_ stays null, and the destructor skips it.
        if (avformat_alloc_output_context2(&format_, nullptr, "avi", path.c_str()) < 0)
            return false;
        format_->flags |= AVFMT_FLAG_BITEXACT;
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        // Each allocation in this chain runs only if the one before it succeeded; a null result is
        // caught by the check below.
        stream_ = codec ? avformat_new_stream(format_, nullptr) : nullptr;
        encoder_ = stream_ ? avcodec_alloc_context3(codec) : nullptr;
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        // Same size in and out: this only converts packed RGB into the encoder's planar YUV 4:2:0,
        // with bit-exact, accurately rounded arithmetic.
        converter_ = sws_getContext(bannerWidth, bannerHeight, AV_PIX_FMT_RGB24, bannerWidth, bannerHeight,
                                    AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr,
                                    nullptr, nullptr);
        if (!encoder_ || !frame_ || !packet_ || !converter_)
            return false;
        encoder_->width = bannerWidth;
        encoder_->height = bannerHeight;
        encoder_->time_base = {1, bannerRate};
        encoder_->framerate = {bannerRate, 1};
        encoder_->pix_fmt = AV_PIX_FMT_YUV420P;
        // One keyframe a second: 12 pictures, so 4 keyframes over the 48-picture loop.
        encoder_->gop_size = bannerRate;
        encoder_->thread_count = 1;
        // QSCALE with global_quality fixes the quantiser at 3 instead of aiming at a bitrate.
        encoder_->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
        encoder_->global_quality = FF_QP2LAMBDA * 3;
        // The muxer may change the stream time base when it writes the header, which is why drain
        // rescales each packet.
        stream_->time_base = encoder_->time_base;
        frame_->format = encoder_->pix_fmt;
        frame_->width = bannerWidth;
        frame_->height = bannerHeight;
        // Order matters: the codec must be open before its parameters are copied to the stream,
        // and the file must be open before the header is written; the first failure stops the
        // chain.
        return avcodec_open2(encoder_, codec, nullptr) >= 0 &&
               avcodec_parameters_from_context(stream_->codecpar, encoder_) >= 0 &&
               av_frame_get_buffer(frame_, 0) >= 0 && avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
               avformat_write_header(format_, nullptr) >= 0;
    }

    bool add(const std::vector<std::uint8_t>& rgb, int index)
    {
        // A single packed plane; rgb must hold 256 * 64 * 3 = 49152 bytes, 768 bytes per row.
        const std::uint8_t* rows[1] = {rgb.data()};
        const int pitches[1] = {bannerWidth * 3};
        // The encoder may still reference the previous picture's buffers, so they are made
        // writable before being overwritten.
        if (av_frame_make_writable(frame_) < 0 ||
            sws_scale(converter_, rows, pitches, 0, bannerHeight, frame_->data, frame_->linesize) != bannerHeight)
            return false;
        // In the 1/12 time base, picture 12 is stamped at one second.
        frame_->pts = index;
        return avcodec_send_frame(encoder_, frame_) >= 0 && drain();
    }

    // A null frame switches the encoder to flushing, so drain collects the delayed packets before
    // the trailer is written.
    bool finish() { return avcodec_send_frame(encoder_, nullptr) >= 0 && drain() && av_write_trailer(format_) >= 0; }

private:
    bool drain()
    {
        // Stops at any negative return, which covers both "needs more input" and end of stream
        // after a flush.
        while (avcodec_receive_packet(encoder_, packet_) >= 0) {
            av_packet_rescale_ts(packet_, encoder_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            // The interleaving writer takes the packet's data and resets it, so packet_ can be
            // reused on the next pass.
            if (av_interleaved_write_frame(format_, packet_) < 0)
                return false;
        }
        return true;
    }

    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* encoder_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* converter_ = nullptr;
};

} // namespace

std::vector<std::uint8_t> makeBannerFrame(int frame)
{
    // For example, frame 24 gives loop 0.5.
    const double loop = static_cast<double>(frame) / bannerFrames;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(bannerWidth * bannerHeight * 3));
    for (int y = 0; y < bannerHeight; ++y) {
        // Dividing by height - 1 lets the last row reach v = 1; x is divided by the width, so it
        // stays below 1.
        const double v = static_cast<double>(y) / (bannerHeight - 1);
        for (int x = 0; x < bannerWidth; ++x) {
            const double l = light(static_cast<double>(x) / bannerWidth, v, loop);
            // Splits the ramp at l = 0.5: for example, l = 0.25 mixes night into dusk at 0.5, and
            // l = 0.75 mixes dusk into ember at 0.5.
            const Colour c = l < 0.5 ? mix(night, dusk, l * 2.0) : mix(dusk, ember, l * 2.0 - 1.0);
            // Because y is the outer loop, bytes come out as R, G, B per pixel, rows top first.
            rgb.insert(rgb.end(), {channel(c.r), channel(c.g), channel(c.b)});
        }
    }
    return rgb;
}

bool writeVideo(const std::filesystem::path& gameDir, std::ostream& errors)
{
    const std::filesystem::path folder = gameDir / "stream";
    std::error_code error;
    // The error_code form reports failure without throwing, and a folder that already exists is
    // not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        errors << "make-content: cannot create " << folder.string() << ": " << error.message() << '\n';
        return false;
    }
    const std::filesystem::path path = folder / bannerName;
    BannerEncoder encoder;
    bool written = encoder.open(path.string());
    // Stops at the first picture that fails; finish runs only if every picture was added.
    for (int frame = 0; written && frame < bannerFrames; ++frame)
        written = encoder.add(makeBannerFrame(frame), frame);
    if (written && encoder.finish())
        return true;
    errors << "make-content: cannot write " << path.string() << '\n';
    return false;
}

} // namespace content
