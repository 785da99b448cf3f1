/*
 * Tests readWaveFile on files written into a temporary folder for each test. Real encodings come
 * from writeSineWave and are checked by channel count, rate, length and level; hand-built RIFF
 * images from the WaveBytes helpers check chunk walking, padding and extensible formats. A table
 * of broken or unplayable images must each give no sound and a non-empty reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EncodedWave.h"
#include "WaveBytes.h"
#include "audio/WaveFile.h"

namespace {

namespace fs = std::filesystem;

// Wave images are decoded from files, as the sound manager reads them.
class WaveFileTest : public testing::Test {
protected:
    // The process id and the test name in the folder's name keep concurrent test runs from sharing
    // files.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("orval-wave-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }
    // Every call writes to the same file name, overwriting the previous image.
    std::optional<WaveSound> read(const std::vector<std::uint8_t>& bytes, std::string& error) const {
        writeBytes(path("sound.wav"), bytes);
        return readWaveFile(path("sound.wav"), error);
    }

    fs::path folder;
};

// Root mean square of the samples; an empty vector gives 0 / 0, which is NaN and fails any
// EXPECT_NEAR.
double rms(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (const std::int16_t sample : samples) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

struct Encoding {
    const char* name;
    AVCodecID codec;
    int rate;
    double tolerance;  // of the level, for the lossy encodings
};

// Every encoding a platform wave loader plays, in mono and stereo, at rates of its own: the sine
// comes back at its rate, its length and its level (a sample size read wrongly is noise at another
// level, a lost channel halves the samples).
TEST_F(WaveFileTest, EachEncodingDecodesToTheSineItHolds) {
    const Encoding encodings[] = {
        {"PCM 8-bit", AV_CODEC_ID_PCM_U8, 11025, 0.03},  {"PCM 16-bit", AV_CODEC_ID_PCM_S16LE, 22050, 0.01},
        {"PCM 24-bit", AV_CODEC_ID_PCM_S24LE, 44100, 0.01}, {"PCM 32-bit", AV_CODEC_ID_PCM_S32LE, 48000, 0.01},
        {"float", AV_CODEC_ID_PCM_F32LE, 32000, 0.01},      {"IMA ADPCM", AV_CODEC_ID_ADPCM_IMA_WAV, 22050, 0.1},
        {"MS ADPCM", AV_CODEC_ID_ADPCM_MS, 16000, 0.1},     {"mu-law", AV_CODEC_ID_PCM_MULAW, 8000, 0.05},
        {"A-law", AV_CODEC_ID_PCM_ALAW, 8000, 0.05},
    };
    // The expected RMS of a sine at half of full scale: 0.5 * 32767 / sqrt(2), about 11585.
    const double sineLevel = 0.5 * 32767.0 / std::sqrt(2.0);
    for (const Encoding& encoding : encodings) {
        for (const int channels : {1, 2}) {
            SCOPED_TRACE(testing::Message() << encoding.name << ", " << channels << " channels");
            // A tenth of a second of frames; 11025 Hz gives 1102.
            const int frames = encoding.rate / 10;
            ASSERT_TRUE(writeSineWave(path("sine.wav"), encoding.codec, channels, encoding.rate, frames));
            std::string error;
            const auto sound = readWaveFile(path("sine.wav"), error);
            ASSERT_TRUE(sound) << error;
            EXPECT_EQ(sound->channels, channels);
            EXPECT_EQ(sound->sampleRate, encoding.rate);
            const auto decoded = static_cast<int>(sound->samples.size()) / channels;
            // Up to 5% short is allowed: for 1102 frames at least 1047 must come back.
            EXPECT_GE(decoded, frames - frames / 20);
            EXPECT_LE(decoded, frames + 2048);  // ADPCM fills its last block
            // The level of the sine itself, without the silence that fills an ADPCM encoder's last block.
            const std::vector<std::int16_t> sine(sound->samples.begin(),
                                                 sound->samples.begin() + std::min(decoded, frames) * channels);
            // The extra 0.05 covers the level error every encoding shares, on top of its own
            // tolerance.
            EXPECT_NEAR(rms(sine) / sineLevel, 1.0, encoding.tolerance + 0.05);
        }
    }
}

// Chunks the reader does not use, with odd sizes and their pad bytes, are stepped over.
TEST_F(WaveFileTest, StepsOverOtherChunksAndTheirPadding) {
    std::vector<std::uint8_t> chunks;
    // Three bytes of junk are followed by one pad byte, and the one-byte note chunk by another;
    // the reader must step over both to find the data.
    putChunk(chunks, "junk", {1, 2, 3});
    putChunk(chunks, "fmt ", formatBody({}));
    putChunk(chunks, "note", {9});
    putChunk(chunks, "data", {0x10, 0x20, 0x30, 0x40});
    std::string error;
    const auto sound = read(riff(chunks), error);
    ASSERT_TRUE(sound) << error;
    // The default format is read as 16-bit mono, so the four data bytes become two little-endian
    // samples.
    EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{0x2010, 0x4030}));
}

// A trailing partial frame is dropped; whole frames remain.
TEST_F(WaveFileTest, KeepsWholeFramesOnly) {
    std::vector<std::uint8_t> chunks;
    putChunk(chunks, "fmt ", formatBody({}));
    // Three bytes hold one whole 16-bit frame (0x0201); the third byte is dropped.
    putChunk(chunks, "data", {1, 2, 3});
    std::string error;
    const auto sound = read(riff(chunks), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->samples, std::vector<std::int16_t>{0x0201});
}

TEST_F(WaveFileTest, ExtensibleFormatWithPcmSamplesIsRead) {
    std::vector<std::uint8_t> format = formatBody({});
    // Format tag 0xFFFE, little-endian, marks the extensible format.
    format[0] = 0xFE;
    format[1] = 0xFF;
    // The extension is 22 bytes: 2 valid bits, 4 channel mask and the 16-byte sub-format.
    put16(format, 22);  // extension size
    put16(format, 16);  // valid bits
    put32(format, 4);   // channel mask
    // The sub-format GUID of PCM.
    for (const std::uint8_t byte : {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38,
                                    0x9B, 0x71}) {
        format.push_back(byte);
    }
    std::vector<std::uint8_t> chunks;
    putChunk(chunks, "fmt ", format);
    putChunk(chunks, "data", dataBody({}));
    std::string error;
    EXPECT_TRUE(read(riff(chunks), error)) << error;
}

// Starts from the default layout and changes one field; the captureless lambdas in the case table
// convert to this function pointer.
std::vector<std::uint8_t> withLayout(void (*change)(WaveLayout&)) {
    WaveLayout layout;
    change(layout);
    return waveBytes(layout);
}

// Builds a RIFF image that holds only the chunk named by kept, so the other is missing.
std::vector<std::uint8_t> withoutChunk(const char* kept) {
    std::vector<std::uint8_t> chunks;
    if (std::string(kept) == "fmt ") putChunk(chunks, "fmt ", formatBody({}));
    if (std::string(kept) == "data") putChunk(chunks, "data", dataBody({}));
    return riff(chunks);
}

// Declares one more byte than the file holds in its last chunk.
std::vector<std::uint8_t> truncatedData() {
    std::vector<std::uint8_t> bytes = waveBytes();
    bytes.pop_back();
    return bytes;
}

std::vector<std::uint8_t> hugeChunkSize() {
    std::vector<std::uint8_t> bytes = waveBytes();
    // Bytes 16..19 follow the 12-byte RIFF header and the 4-byte "fmt " tag; 0xFFFFFFFF claims a
    // chunk of nearly 4 GB.
    for (int i = 16; i < 20; ++i) bytes[static_cast<std::size_t>(i)] = 0xFF;  // the format chunk's size
    return bytes;
}

std::vector<std::uint8_t> shortFormat() {
    std::vector<std::uint8_t> format = formatBody({});
    // 14 bytes, two short of the 16 a PCM format chunk needs.
    format.resize(14);
    std::vector<std::uint8_t> chunks;
    putChunk(chunks, "fmt ", format);
    putChunk(chunks, "data", dataBody({}));
    return riff(chunks);
}

std::vector<std::uint8_t> header(const char* riffTag, const char* waveTag) {
    std::vector<std::uint8_t> bytes = waveBytes();
    // The container tag sits at offset 0 and the form tag at offset 8, after the 4-byte size.
    std::copy(riffTag, riffTag + 4, bytes.begin());
    std::copy(waveTag, waveTag + 4, bytes.begin() + 8);
    return bytes;
}

// A block of Microsoft ADPCM data whose format chunk lacks the coefficient table the decoder needs.
std::vector<std::uint8_t> adpcmWithoutExtension() {
    WaveLayout layout;
    // Format tag 2 with 4-bit samples in 256-byte blocks, but formatBody writes no extension, so
    // the coefficient table is absent.
    layout.formatTag = 2;
    layout.bitsPerSample = 4;
    layout.blockAlign = 256;
    std::vector<std::uint8_t> chunks;
    putChunk(chunks, "fmt ", formatBody(layout));
    putChunk(chunks, "data", std::vector<std::uint8_t>(256, 0x11));
    return riff(chunks);
}

struct BrokenCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

// Every case must give no sound and a non-empty reason, whether the image is malformed or merely
// uses an encoding or shape the reader does not play.
TEST_F(WaveFileTest, BrokenOrUnplayableImagesGiveAReasonAndNoSound) {
    const BrokenCase cases[] = {
        {"empty", {}},
        {"only the RIFF tag", {'R', 'I', 'F', 'F'}},
        {"another container", header("RIFX", "WAVE")},
        {"another RIFF form", header("RIFF", "AVI ")},
        {"no format chunk", withoutChunk("data")},
        {"no data chunk", withoutChunk("fmt ")},
        {"format chunk too short", shortFormat()},
        {"data runs past the end", truncatedData()},
        {"chunk size near 4 GB", hugeChunkSize()},
        {"no samples", withLayout([](WaveLayout& l) { l.frames = 0; })},
        {"an encoding not played (MPEG layer 3)", withLayout([](WaveLayout& l) { l.formatTag = 0x55; })},
        {"12-bit samples", withLayout([](WaveLayout& l) { l.bitsPerSample = 12; })},
        {"64-bit float samples", withLayout([](WaveLayout& l) {
             l.formatTag = 3;
             l.bitsPerSample = 64;
         })},
        {"ADPCM without its blocks", withLayout([](WaveLayout& l) {
             l.formatTag = 0x11;
             l.bitsPerSample = 4;
             l.blockAlign = 0;
         })},
        {"MS ADPCM without its coefficients", adpcmWithoutExtension()},
        {"no channels", withLayout([](WaveLayout& l) { l.channels = 0; })},
        {"six channels", withLayout([](WaveLayout& l) { l.channels = 6; })},
        {"sample rate 0", withLayout([](WaveLayout& l) { l.sampleRate = 0; })},
        {"sample rate beyond an int", withLayout([](WaveLayout& l) { l.sampleRate = 0x80000010u; })},
        {"block size against the format", withLayout([](WaveLayout& l) { l.blockAlign = 3; })},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(read(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(WaveFile, MissingFileOrFolderIsAnError) {
    std::string error;
    EXPECT_FALSE(readWaveFile("/nonexistent/sound.wav", error));
    // The error names the path that could not be read.
    EXPECT_NE(error.find("/nonexistent/sound.wav"), std::string::npos);
    // A folder is refused too, even though it exists.
    EXPECT_FALSE(readWaveFile(std::filesystem::temp_directory_path().string(), error));
}

}  // namespace
