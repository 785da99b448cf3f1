/*
 * Exercises the menu's video texture on the real graphics device, fed from solid-colour videos
 * that the fixture writes under its stream folder. Each test opens a video through the menu's
 * VideoTexture, drives it with playVideo, stopVideo and releaseVideo, and reads back the centre
 * texel of its texture. Pictures are expected to appear over time, so the tests poll with short
 * sleeps instead of checking once. The end of a video shows in isVideoAtEnd only after
 * pumpVideoEvents, so every wait for the end pumps inside its polling loop. Script tests run a
 * small INIT body in a menu script and read its field r back.
 */
#include <chrono>
#include <functional>
#include <thread>

#include "VideoFile.h"
#include "audio/VideoTexture.h"
#include "ui/UiFixture.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Colours are 0xRRGGBB with no alpha, because shown() masks the alpha away before comparing.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Compares only the low three bytes, each channel within 6 steps; for example 0x00FA03 matches
// kGreen, since green differs by 5 and blue by 3.
bool near(std::uint32_t actual, std::uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > 6) return false;
    }
    return true;
}

// Polls `done` for up to `limit`, as a frame loop would.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    // The deadline is fixed once on entry, and the loop returns as soon as done() holds, so a
    // quick result costs no sleep.
    for (const auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    // One last check after the deadline, so a condition that became true during the final sleep
    // still counts.
    return done();
}

// The menu's video texture on the real device, fed from solid-colour videos under stream/.
class VideoTextureTest : public UiFixture {
protected:
    // The stream folder must exist before writeVideo puts a file in it.
    void SetUp() override {
        UiFixture::SetUp();
        std::filesystem::create_directories(root / "stream");
    }

    // At the default rate of 20 pictures a second, each picture lasts 0.05 s, so a four-colour
    // video runs for 0.2 s.
    std::string writeVideo(const std::string& name, const std::vector<std::uint32_t>& colours, int rate = 20,
                           int width = 32, int height = 16) {
        const std::string path = (root / "stream" / name).string();
        // EXPECT rather than ASSERT, so a failed write is reported and the path is still returned;
        // the open that follows then fails with its own error.
        EXPECT_TRUE(writeSolidVideo(path, width, height, rate, colours));
        return path;
    }

    VideoTexture& video() { return menu().video(); }

    // The centre texel of the video texture without its alpha; 1 when there is no texture (no colour
    // has that value in these videos).
    std::uint32_t shown() {
        const gfx::Texture* texture = video().texture();
        std::vector<std::uint32_t> texels;
        // Returns 1 both when there is no texture and when the read-back fails, which keeps it
        // apart from 0, the clear texture.
        if (!texture || !texture->readArgb(texels)) return 1;
        const int w = texture->width(), h = texture->height();
        // Texels are row-major; for the default 32x16 video the centre is (8 * 32 + 16) = 272.
        return texels[static_cast<std::size_t>((h / 2) * w + w / 2)] & 0x00FFFFFF;
    }

    bool showsWithin(std::uint32_t colour, std::chrono::milliseconds limit = 2000ms) {
        return within(limit, [&] { return near(shown(), colour); });
    }

    // Pumps on every poll, because isVideoAtEnd only changes once the events are pumped.
    bool endsWithin(std::chrono::milliseconds limit = 3000ms) {
        return within(limit, [&] {
            video().pumpVideoEvents();
            return video().isVideoAtEnd();
        });
    }

    // The menu's root holds r, initialised to 0, and INIT runs the body; r is read after a single
    // update, so the body must have run by then.
    skValue run(const std::string& body) {
        EXPECT_TRUE(loadMenu("r [0]\nINIT [() { " + body + " }]"));
        menu().update();
        skValue value;
        menu().script()->getField(skText::intern("r", 1), skText(), value);
        return value;
    }
};

TEST_F(VideoTextureTest, PicturesReachTheTextureInOrderAndTheEndIsNoticedWhenPumped) {
    std::string error;
    ASSERT_TRUE(video().openVideo(writeVideo("rgb.avi", {kRed, kGreen, kBlue, kWhite}), error)) << error;
    // 0 and not 1: the open has already made a texture, but it stays clear before playing.
    EXPECT_EQ(shown(), 0u) << "clear until the first picture";
    video().playVideo();
    EXPECT_TRUE(showsWithin(kRed));
    EXPECT_TRUE(showsWithin(kBlue));
    // 500 ms is well past the 0.2 s length of the video, yet without a pump the end must still be
    // unseen.
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(video().isVideoAtEnd()) << "only pumping the events notices the end";
    EXPECT_TRUE(endsWithin());
    EXPECT_TRUE(near(shown(), kWhite)) << "the last picture stays";
    const gfx::Texture* texture = video().texture();
    EXPECT_EQ(texture->width(), 32);
    EXPECT_EQ(texture->height(), 16);
    EXPECT_EQ(texture->format(), gfx::D3DFMT_A8R8G8B8);
}

// Scripts loop a video by playing it again once it is at its end.
TEST_F(VideoTextureTest, PlayingAfterTheEndStartsOverAndClearsTheFlag) {
    std::string error;
    ASSERT_TRUE(video().openVideo(writeVideo("rg.avi", {kRed, kGreen}), error)) << error;
    // Two rounds show that playing after the end restarts the video and clears the end flag each
    // time.
    for (int round = 0; round < 2; ++round) {
        video().playVideo();
        EXPECT_FALSE(video().isVideoAtEnd());
        EXPECT_TRUE(showsWithin(kRed)) << "round " << round;
        EXPECT_TRUE(endsWithin()) << "round " << round;
        EXPECT_TRUE(near(shown(), kGreen));
    }
}

TEST_F(VideoTextureTest, StopGoesBackToTheStartAndKeepsThePicture) {
    // 30 pictures at 10 a second last 3 s; only the first is red, so red after stop and play can
    // only come from a restart at the beginning.
    std::vector<std::uint32_t> colours(30, kGreen);
    colours.front() = kRed;
    std::string error;
    ASSERT_TRUE(video().openVideo(writeVideo("long.avi", colours, 10), error)) << error;
    video().playVideo();
    ASSERT_TRUE(showsWithin(kGreen));
    video().stopVideo();
    EXPECT_TRUE(near(shown(), kGreen));
    // Waiting and pumping after a stop must not report an end, because stopping rewinds the video
    // instead of finishing it.
    std::this_thread::sleep_for(300ms);
    video().pumpVideoEvents();
    EXPECT_FALSE(video().isVideoAtEnd());
    video().playVideo();
    EXPECT_TRUE(showsWithin(kRed));
    video().releaseVideo();
    EXPECT_EQ(video().texture(), nullptr);
}

TEST_F(VideoTextureTest, UnplayableFilesLeaveNoVideo) {
    std::string error;
    // A good video is opened first, so each failed open below is seen to replace it instead of
    // leaving it in place.
    ASSERT_TRUE(video().openVideo(writeVideo("ok.avi", {kRed}), error));
    writeFile("stream/noise.avi", std::string(2048, 'x'));
    for (const char* name : {"missing.avi", "noise.avi"}) {
        error.clear();
        EXPECT_FALSE(video().openVideo((root / "stream" / name).string(), error)) << name;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(video().isOpen()) << "the earlier video was replaced";
        EXPECT_EQ(video().texture(), nullptr);
    }
    // Without a video every call is harmless.
    video().playVideo();
    video().stopVideo();
    video().pumpVideoEvents();
    EXPECT_FALSE(video().isVideoAtEnd());
}

// PlayVideoTrack looks names up under stream/; a failed open logs two lines, the message and the
// full path.
TEST_F(VideoTextureTest, ScriptsPlayPumpAndFreeTheVideo) {
    writeVideo("short.avi", {kBlue, kBlue});
    EXPECT_EQ(run("r = PlayVideoTrack(\"none.avi\");").asBool(), false);
    EXPECT_EQ(logTail(2), (Lines{"Could Not Open Video:", (root / "stream" / "none.avi").string()}));
    EXPECT_EQ(run("r = PlayVideoTrack(\"short.avi\");").asBool(), true);
    EXPECT_TRUE(showsWithin(kBlue));
    // UpdateVideo() is the script's way of pumping the events; without it IsVideoAtEnd would never
    // turn to 1.
    EXPECT_TRUE(within(3000ms, [&] { return run("UpdateVideo(); r = IsVideoAtEnd();").asInt() == 1; }));
    EXPECT_EQ(run("StopVideo(); FreeVideo(); r = 5;").asInt(), 5);
    EXPECT_FALSE(video().isOpen());
    // FreeVideo closes the video but leaves the end flag it had already reached.
    EXPECT_EQ(run("r = IsVideoAtEnd();").asInt(), 1) << "freeing leaves the flag as it was";
}

TEST_F(VideoTextureTest, VideoImagesDrawTheCurrentPicture) {
    std::string error;
    ASSERT_TRUE(video().openVideo(writeVideo("green.avi", std::vector<std::uint32_t>(4, kGreen)), error));
    menu().queueVideoImage(0.0f, 100, 200, 320, 240, 1.0f, false);
    clear();
    menu().render(engine->effectsManager.get(), kWidth, kHeight);
    // Before playing, the queued image draws the clear texture, so the pixel stays 0.
    EXPECT_EQ(at(frame(), 320, 240), 0u) << "the clear texture before the first picture";

    video().playVideo();
    ASSERT_TRUE(showsWithin(kGreen));
    menu().queueVideoImage(0.0f, 100, 200, 320, 240, 1.0f, false);
    clear();
    menu().render(engine->effectsManager.get(), kWidth, kHeight);
    const auto pixels = frame();
    EXPECT_TRUE(near(at(pixels, 320, 240), kGreen));
    // The pixel at (100, 240) lies outside the queued image and must stay clear while (320, 240)
    // inside it shows the video.
    EXPECT_EQ(at(pixels, 100, 240), 0u) << "outside the image";

    video().releaseVideo();
    menu().queueVideoImage(0.0f, 100, 200, 320, 240, 1.0f, false);
    clear();
    menu().render(engine->effectsManager.get(), kWidth, kHeight);
    EXPECT_EQ(at(frame(), 320, 240), 0u) << "no video, nothing drawn";
}

}  // namespace

namespace {

// The demo menu replays its banner video behind the title and lets it go when the level starts.
TEST_F(VideoTextureTest, ShippedMenuLoopsItsBannerBehindTheTitle) {
    // Copies the shipped menu script, its banner video and every texture its screens use into the
    // fixture's root.
    const std::filesystem::path game = std::filesystem::path(ORVAL_SOURCE_DIR) / "game";
    std::filesystem::copy_file(game / "scripts" / "menu.s", root / "scripts" / "menu.s");
    std::filesystem::copy_file(game / "stream" / "menu_banner.avi", root / "stream" / "menu_banner.avi");
    // Every image the menu's screens may show (title, buttons and their hover pictures).
    std::filesystem::copy(game / "textures", root / "textures",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(engine->loadMenuScript("menu.s"));
    // Remembers the log length so that the end of the test can check the menu wrote no message.
    const std::size_t linesBefore = engine->messageLog.count();
    menu().update();
    ASSERT_TRUE(video().isOpen());
    const gfx::Texture* banner = video().texture();
    EXPECT_EQ(banner->width(), 256);
    EXPECT_EQ(banner->height(), 64);

    // The banner lasts four seconds; at its end the menu opens it again, with a texture of its own.
    const std::uint64_t first = banner->serial();
    // Polls for up to 6 s, longer than the 4 s banner, updating and rendering on every poll the
    // way a frame loop does.
    EXPECT_TRUE(within(6000ms, [&] {
        menu().update();
        menu().render(engine->effectsManager.get(), kWidth, kHeight);
        return video().texture()->serial() != first;
    }));
    // The reopened video starts over, so the end flag must be clear again.
    EXPECT_FALSE(video().isVideoAtEnd());
    EXPECT_TRUE(within(1000ms, [&] { return shown() != 0u; }));

    menu().update();
    clear();
    menu().render(engine->effectsManager.get(), kWidth, kHeight);
    const auto pixels = frame();
    // Inside the banner, above the title text, and outside it on the background.
    EXPECT_NE(at(pixels, kWidth / 2 - 200, kHeight / 2 - 190), at(pixels, kWidth / 2 - 200, kHeight / 2 - 210));
    EXPECT_EQ(engine->messageLog.count(), linesBefore) << engine->messageLog.lines().back();
}

}  // namespace
