#include <gtest/gtest.h>

#include "WaveBytes.h"
#include "audio/WaveFile.h"

namespace {

TEST(WaveFile, ReadsEachPlayableLayout) {
    for (const std::uint16_t channels : {1, 2}) {
        for (const std::uint16_t bits : {8, 16}) {
            SCOPED_TRACE(testing::Message() << channels << " channels, " << bits << " bits");
            WaveLayout layout;
            layout.channels = channels;
            layout.bitsPerSample = bits;
            layout.frames = 101;
            std::string error;
            const auto sound = parseWave(waveBytes(layout), error);
            ASSERT_TRUE(sound) << error;
            EXPECT_EQ(sound->channels, channels);
            EXPECT_EQ(sound->bitsPerSample, bits);
            EXPECT_EQ(sound->sampleRate, 22050);
            EXPECT_EQ(sound->samples.size(), 101u * channels * bits / 8);
        }
    }
}

// Chunks the reader does not use, with odd sizes and their pad bytes, are stepped over.
TEST(WaveFile, StepsOverOtherChunksAndTheirPadding) {
    std::vector<std::uint8_t> chunks;
    putChunk(chunks, "LIST", {1, 2, 3});
    putChunk(chunks, "fmt ", formatBody({}));
    putChunk(chunks, "fact", {9});
    putChunk(chunks, "data", {0x10, 0x20, 0x30, 0x40});
    std::string error;
    const auto sound = parseWave(riff(chunks), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->samples, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0x40}));
}

// A trailing partial frame is dropped; whole frames remain.
TEST(WaveFile, KeepsWholeFramesOnly) {
    std::vector<std::uint8_t> chunks;
    putChunk(chunks, "fmt ", formatBody({}));
    putChunk(chunks, "data", {1, 2, 3});
    std::string error;
    const auto sound = parseWave(riff(chunks), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->samples.size(), 2u);
}

TEST(WaveFile, ExtensibleFormatWithPcmSamplesIsRead) {
    std::vector<std::uint8_t> format = formatBody({});
    format[0] = 0xFE;
    format[1] = 0xFF;
    put16(format, 22);  // extension size
    put16(format, 16);  // valid bits
    put32(format, 4);   // channel mask
    put16(format, 1);   // sub-format GUID, PCM, then the rest of the GUID
    format.insert(format.end(), 14, 0);
    std::vector<std::uint8_t> chunks;
    putChunk(chunks, "fmt ", format);
    putChunk(chunks, "data", dataBody({}));
    std::string error;
    EXPECT_TRUE(parseWave(riff(chunks), error)) << error;
}

std::vector<std::uint8_t> withLayout(void (*change)(WaveLayout&)) {
    WaveLayout layout;
    change(layout);
    return waveBytes(layout);
}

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
    for (int i = 16; i < 20; ++i) bytes[static_cast<std::size_t>(i)] = 0xFF;  // the format chunk's size
    return bytes;
}

std::vector<std::uint8_t> shortFormat() {
    std::vector<std::uint8_t> format = formatBody({});
    format.resize(14);
    std::vector<std::uint8_t> chunks;
    putChunk(chunks, "fmt ", format);
    putChunk(chunks, "data", dataBody({}));
    return riff(chunks);
}

std::vector<std::uint8_t> header(const char* riffTag, const char* waveTag) {
    std::vector<std::uint8_t> bytes = waveBytes();
    std::copy(riffTag, riffTag + 4, bytes.begin());
    std::copy(waveTag, waveTag + 4, bytes.begin() + 8);
    return bytes;
}

struct BrokenCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

TEST(WaveFile, BrokenOrUnplayableImagesGiveAReasonAndNoSound) {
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
        {"floating-point samples", withLayout([](WaveLayout& l) { l.formatTag = 3; })},
        {"compressed samples", withLayout([](WaveLayout& l) { l.formatTag = 2; })},
        {"24-bit samples", withLayout([](WaveLayout& l) { l.bitsPerSample = 24; })},
        {"no channels", withLayout([](WaveLayout& l) { l.channels = 0; })},
        {"six channels", withLayout([](WaveLayout& l) { l.channels = 6; })},
        {"sample rate 0", withLayout([](WaveLayout& l) { l.sampleRate = 0; })},
        {"sample rate beyond an int", withLayout([](WaveLayout& l) { l.sampleRate = 0x80000010u; })},
        {"block size against the format", withLayout([](WaveLayout& l) { l.blockAlign = 3; })},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(parseWave(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(WaveFile, MissingFileOrFolderIsAnError) {
    std::string error;
    EXPECT_FALSE(readWaveFile("/nonexistent/sound.wav", error));
    EXPECT_NE(error.find("/nonexistent/sound.wav"), std::string::npos);
    EXPECT_FALSE(readWaveFile(std::filesystem::temp_directory_path().string(), error));
}

}  // namespace
