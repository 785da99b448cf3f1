/*
 * Tests drive the sound commands through a script, with a sound manager on the silent output. The
 * fixture writes two five-second waves and a list naming click and then hum, so list order puts
 * click in slot 0 and hum in slot 1. Commands reach those slots by name or by index, and
 * isSoundPlaying on the manager checks each result directly.
 */
#include "WaveBytes.h"
#include "audio/AudioDevice.h"
#include "audio/SoundList.h"
#include "audio/SoundManager.h"
#include "binding/ScriptFixture.h"

namespace {

// The sound commands as a game script calls them, with "click" in slot 0 and "hum" in slot 1.
class SoundCommands : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        useSilentAudioOutput();
        std::filesystem::create_directories(root / "sounds");
        WaveLayout layout;
        // 22050 × 5 = 110250 frames, long enough that no sound ends on its own during a test.
        layout.frames = layout.sampleRate * 5;
        writeBytes(root / "sounds" / "click.wav", waveBytes(layout));
        writeBytes(root / "sounds" / "hum.wav", waveBytes(layout));
        writeFile("data/sounds.orv", "SOUND# click SOUND# hum");
        engine->soundManager = createSoundManager(*engine);
        ASSERT_TRUE(loadSoundList(*engine, *engine->soundManager, "sounds.orv"));
        ASSERT_TRUE(load("INIT [() { }]"));
    }

    bool playing(int index) const { return engine->soundManager->isSoundPlaying(index); }
};

TEST_F(SoundCommands, ByNameAndByIndexReachTheSameSlot) {
    EXPECT_EQ(command("GetSoundNum", {"hum"}).asInt(), 1);
    command("PlaySound", {"hum"});
    EXPECT_TRUE(playing(1));
    EXPECT_TRUE(command("NumSoundPlaying", {1}).asBool());
    EXPECT_TRUE(command("SoundPlaying", {"hum"}).asBool());
    command("StopSoundNum", {1});
    EXPECT_FALSE(command("SoundPlaying", {"hum"}).asBool());

    // LoopSound takes an index; the loop it starts on click is what StopSound by name must end.
    command("LoopSound", {0});
    EXPECT_TRUE(command("SoundPlaying", {"click"}).asBool());
    command("StopSound", {"click"});
    EXPECT_FALSE(playing(0));
    command("PlaySoundNum", {0});
    EXPECT_TRUE(playing(0));
}

// An unknown name does nothing, is never playing and has no slot; it never falls back on slot -1 or 0.
TEST_F(SoundCommands, UnknownNamesDoNothing) {
    command("LoopSound", {0});
    // Names must match exactly: a different case, an added extension or an empty name finds
    // nothing.
    for (const char* name : {"nope", "", "CLICK", "click.wav"}) {
        SCOPED_TRACE(name);
        command("PlaySound", {name});
        EXPECT_FALSE(playing(1));
        EXPECT_FALSE(command("SoundPlaying", {name}, skValue(true)).asBool());
        EXPECT_EQ(command("GetSoundNum", {name}).asInt(), -1);
        command("StopSound", {name});
        // The loop on slot 0 survives every unknown stop, which shows no unknown name fell back on
        // slot 0.
        EXPECT_TRUE(playing(0));
    }
    EXPECT_TRUE(engine->messageLog.lines().empty());
}

// Names are cut at 31 characters, as every name argument is.
TEST_F(SoundCommands, LongNamesAreCutLikeEveryName) {
    const std::string name(31, 'x');
    // The 31-character name goes straight into the name table at slot 1. Finding it from a
    // 33-character argument shows that the last two characters were cut.
    engine->hashManager->sounds.insert(name, 1);
    EXPECT_EQ(command("GetSoundNum", {(name + "yz").c_str()}).asInt(), 1);
}

struct VolumeCase {
    float given;
    float stored;
};

TEST_F(SoundCommands, SetVolumeStoresTheFactorWithinZeroToOne) {
    // Values outside 0 to 1 are clamped to the nearer end.
    const VolumeCase cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.given);
        command("SetVolume", {c.given});
        EXPECT_FLOAT_EQ(engine->config.volume, c.stored);
        EXPECT_FLOAT_EQ(command("GetVolume", {}).asFloat(), c.stored);
    }
    // NaN is stored as 0.
    command("SetVolume", {std::numeric_limits<float>::quiet_NaN()});
    EXPECT_FLOAT_EQ(engine->config.volume, 0.0f);
}

TEST_F(SoundCommands, SetVolumeReachesAPlayingSound) {
    command("LoopSound", {0});
    command("SetVolume", {1.0f});
    EXPECT_FLOAT_EQ(engine->soundManager->playingGain(0), 1.0f);
    command("SetVolume", {0.0f});
    // Volume 0 is -96 dB, an amplitude of 10^(-96/20) ≈ 1.585e-5.
    EXPECT_NEAR(engine->soundManager->playingGain(0), 1.585e-5f, 1e-8f);
}

// Scripts run before the sound manager exists (a start-up that failed early) and must not fault.
TEST_F(SoundCommands, WithoutASoundManagerNothingHappens) {
    // With the manager gone the commands still run. GetVolume reads the stored setting, so
    // SetVolume still takes effect.
    engine->soundManager.reset();
    command("PlaySound", {"click"});
    command("PlaySoundNum", {0});
    command("LoopSound", {0});
    command("StopSound", {"click"});
    command("StopSoundNum", {0});
    EXPECT_FALSE(command("SoundPlaying", {"click"}).asBool());
    EXPECT_FALSE(command("NumSoundPlaying", {0}).asBool());
    command("SetVolume", {0.25f});
    EXPECT_FLOAT_EQ(command("GetVolume", {}).asFloat(), 0.25f);
}

}  // namespace
