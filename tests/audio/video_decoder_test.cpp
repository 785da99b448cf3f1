#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "VideoFile.h"
#include "audio/VideoDecoder.h"

namespace {

namespace fs = std::filesystem;

// The colour of the centre pixel of an A8R8G8B8 picture, as 0xAARRGGBB.
std::uint32_t centre(const std::vector<std::uint8_t>& argb, int width, int height) {
    const std::size_t at = (static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(width / 2)) * 4;
    return static_cast<std::uint32_t>(argb[at + 3]) << 24 | static_cast<std::uint32_t>(argb[at + 2]) << 16 |
           static_cast<std::uint32_t>(argb[at + 1]) << 8 | argb[at];
}

// Each colour channel within a few steps: the video went through YUV and a lossy encoder.
void expectNear(std::uint32_t actual, std::uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 6)
            << std::hex << actual << " against " << expected;
    }
}

class VideoDecoderTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("orval-video-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

TEST(ExpandBgrRows, SkipsRowPaddingAndMakesAlphaOpaque) {
    EXPECT_EQ(bgrRowPitch(1), 4);
    EXPECT_EQ(bgrRowPitch(3), 12);
    EXPECT_EQ(bgrRowPitch(5), 16);
    // Two rows of one pixel, each padded to four bytes.
    const std::uint8_t rows[8] = {1, 2, 3, 99, 4, 5, 6, 99};
    std::uint8_t out[8] = {};
    expandBgrRows(rows, bgrRowPitch(1), 1, 2, out, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 8), (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST_F(VideoDecoderTest, DecodesEveryPictureWithItsTimeThenRewinds) {
    const std::vector<std::uint32_t> colours{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    ASSERT_TRUE(writeSolidVideo(path("solid.avi"), 48, 32, 10, colours));
    std::string error;
    auto decoder = VideoDecoder::open(path("solid.avi"), error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->width(), 48);
    EXPECT_EQ(decoder->height(), 32);

    std::vector<std::uint8_t> picture;
    double seconds = -1.0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        ASSERT_TRUE(decoder->decode(picture, seconds)) << "picture " << i;
        ASSERT_EQ(picture.size(), 48u * 32u * 4u);
        EXPECT_NEAR(seconds, 0.1 * static_cast<double>(i), 1e-6);
        expectNear(centre(picture, 48, 32), 0xFF000000 | colours[i]);
    }
    EXPECT_FALSE(decoder->decode(picture, seconds));
    EXPECT_FALSE(decoder->decode(picture, seconds)) << "the end stays the end";

    decoder->rewind();
    ASSERT_TRUE(decoder->decode(picture, seconds));
    EXPECT_NEAR(seconds, 0.0, 1e-6);
    expectNear(centre(picture, 48, 32), 0xFFFF0000);
}

TEST_F(VideoDecoderTest, FilesWithoutPlayableVideoAreRefusedWithAReason) {
    std::ofstream(path("noise.avi"), std::ios::binary) << std::string(4096, '\x5A');
    ASSERT_TRUE(writeSolidVideo(path("whole.avi"), 16, 16, 10, {0x808080}));
    // Only the first part of a real file: its header promises what the data no longer holds.
    const auto size = fs::file_size(path("whole.avi"));
    fs::copy_file(path("whole.avi"), path("cut.avi"));
    fs::resize_file(path("cut.avi"), size / 8);
    for (const char* name : {"missing.avi", "noise.avi", "cut.avi"}) {
        std::string error;
        EXPECT_EQ(VideoDecoder::open(path(name), error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// A stream file that is really a playlist names other files; none of them may be opened, wherever
// they are. The files it names are real, playable videos beside it, so only the refusal stops them.
TEST_F(VideoDecoderTest, PlaylistsPosingAsVideosAreRefused) {
    ASSERT_TRUE(writeSolidVideo(path("part.avi"), 16, 16, 10, {0x808080}));
    const std::pair<const char*, const char*> playlists[] = {
        {"hls.avi", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:1.0,\npart.avi\n#EXT-X-ENDLIST\n"},
        {"concat.avi", "ffconcat version 1.0\nfile 'part.avi'\n"},
    };
    for (const auto& [name, text] : playlists) {
        std::ofstream(path(name)) << text;
        std::string error;
        EXPECT_EQ(VideoDecoder::open(path(name), error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    EXPECT_NE(VideoDecoder::open(path("part.avi"), error), nullptr) << error;
}

}  // namespace
