/*
 * Tests play sounds through the manager on the null output, which mixes in real time, so sleeps
 * let short sounds end. SoundPlay loads a five-second sound into slot 0 and a 0.05-second one into
 * slot 1. The tests cover sounds ending on their own, looping, stopping every voice of a slot, the
 * voice limit and voice reuse, volume levels, and whether a 3D sound is heard and how loudly.
 */
#include <chrono>
#include <thread>

#include "SoundFixture.h"
#include "audio/VolumeLevel.h"

namespace {

class SoundPlay : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        writeSound("long", 5.0f);
        writeSound("short", 0.05f);
        ASSERT_TRUE(loadList("SOUND# long SOUND# short"));
        ASSERT_EQ(sounds().count(), 2);
    }
};

TEST_F(SoundPlay, PlayedSoundPlaysUntilItEndsOrIsStopped) {
    sounds().playSound(0);
    sounds().playSound(1);
    EXPECT_TRUE(sounds().isSoundPlaying(0));
    // 400 ms is far past the 50 ms of slot 1 and well within the 5 s of slot 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(sounds().isSoundPlaying(1));
    EXPECT_TRUE(sounds().isSoundPlaying(0));
    sounds().stopSound(0);
    EXPECT_FALSE(sounds().isSoundPlaying(0));
}

TEST_F(SoundPlay, LoopedSoundOutlivesItsLengthUntilStopped) {
    sounds().loopSound(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(sounds().isSoundPlaying(1));
    sounds().stopAllSounds();
    EXPECT_FALSE(sounds().isSoundPlaying(1));
}

// Each play is a voice of its own; stopping the sound stops every one of them.
TEST_F(SoundPlay, OverlappingPlaysAllStopTogether) {
    sounds().playSound(0);
    // Slot 0 now has two voices, one of them looping, and a single stopSound must end both.
    sounds().loopSound(0);
    sounds().playSound(1);
    sounds().stopSound(0);
    EXPECT_FALSE(sounds().isSoundPlaying(0));
    EXPECT_TRUE(sounds().isSoundPlaying(1));
}

TEST_F(SoundPlay, SlotsWithoutASoundDoNothing) {
    // -1 and 1000 are out of range, 2 is past the two loaded sounds, and 49 and 50 lie at the edge
    // of the default 50 slots.
    for (const int index : {-1, 2, 49, 50, 1000}) {
        SCOPED_TRACE(index);
        sounds().playSound(index);
        sounds().loopSound(index);
        sounds().stopSound(index);
        sounds().play3DSound(index, {{0, 0, 0}, 10.0f}, {0, 0, 0}, 10.0f);
        EXPECT_FALSE(sounds().isSoundPlaying(index));
    }
}

// Ended voices are taken again, so a long run of short plays never runs out of them.
TEST_F(SoundPlay, EndedVoicesAreReused) {
    // There are three times as many plays as voices, so without reuse of stopped voices the last
    // play would find none free.
    for (int i = 0; i < 3 * SoundManager::kMaxVoices; ++i) {
        sounds().playSound(1);
        sounds().stopSound(1);
    }
    sounds().playSound(0);
    EXPECT_TRUE(sounds().isSoundPlaying(0));
}

TEST_F(SoundPlay, PlaysBeyondTheVoicesAreDropped) {
    // Loops never end, so this takes every voice and leaves none for the next play.
    for (int i = 0; i < SoundManager::kMaxVoices; ++i) sounds().loopSound(0);
    sounds().playSound(1);
    EXPECT_FALSE(sounds().isSoundPlaying(1));
    sounds().stopSound(0);
    sounds().playSound(1);
    EXPECT_TRUE(sounds().isSoundPlaying(1));
}

// The configured volume is in force from the start.
TEST_F(SoundFixture, VolumeZeroPlaysAtMinus96Decibels) {
    writeSound("click");
    engine->config.volume = 0.0f;
    engine->soundManager = createSoundManager(*engine);
    ASSERT_TRUE(loadList("SOUND# click"));
    sounds().playSound(0);
    // Levels are in hundredths of a decibel, so -9600 is -96 dB.
    EXPECT_FLOAT_EQ(sounds().playingGain(0), levelGain(-9600));
}

// A new volume reaches the sounds on the default path while they play; a 3D sound keeps the level it
// was started with.
TEST_F(SoundPlay, NewVolumeReachesPlayingSoundsButNot3DSounds) {
    sounds().loopSound(0);
    sounds().play3DSound(1, {{0, 0, 0}, 50.0f}, {50, 0, 0}, 50.0f);
    sounds().applyVolume(0.5f);
    // A volume of 0.5 gives -4800, half of the -9600 at volume 0.
    EXPECT_FLOAT_EQ(sounds().playingGain(0), levelGain(-4800));
    // The 3D sound keeps the level of the 0.85 volume it was started with, lowered by
    // distanceLevel, and is not moved to the new 0.5.
    EXPECT_FLOAT_EQ(sounds().playingGain(1), levelGain(distanceLevel(volumeLevel(0.85f), 100.0f, 50.0f)));
    sounds().playSound(0);
    EXPECT_FLOAT_EQ(sounds().playingGain(0), levelGain(-4800));
}

struct Hearing3D {
    const char* what;
    Listener listener;
    math::Vec3 source;
    float sourceRadius;
    bool heard;
};

// The listener's and the source's spheres must overlap; touching is enough.
TEST_F(SoundPlay, ThreeDSoundPlaysOnlyWithinReach) {
    // Touching means the distance equals the sum of the reaches, 6 + 4 = 10, and 10.01 is just
    // past it. A negative source reach shrinks the sum to 10 - 100, below any distance.
    const Hearing3D cases[] = {
        {"same place", {{0, 0, 0}, 10.0f}, {0, 0, 0}, 0.0f, true},
        {"inside both", {{5, 0, 5}, 10.0f}, {10, 0, 10}, 5.0f, true},
        {"touching", {{0, 0, 0}, 6.0f}, {0, 10, 0}, 4.0f, true},
        {"just apart", {{0, 0, 0}, 6.0f}, {0, 10.01f, 0}, 4.0f, false},
        {"far away", {{0, 0, 0}, 256.0f}, {1000, 0, 0}, 99.0f, false},
        {"deaf listener", {{0, 0, 0}, 0.0f}, {1, 0, 0}, 0.0f, false},
        {"negative reach", {{0, 0, 0}, 10.0f}, {50, 0, 0}, -100.0f, false},
    };
    for (const Hearing3D& c : cases) {
        SCOPED_TRACE(c.what);
        sounds().play3DSound(1, c.listener, c.source, c.sourceRadius);
        EXPECT_EQ(sounds().isSoundPlaying(1), c.heard);
        sounds().stopSound(1);
    }
}

TEST_F(SoundPlay, ThreeDSoundIsQuieterFurtherAway) {
    sounds().applyVolume(1.0f);
    sounds().play3DSound(0, {{0, 0, 0}, 100.0f}, {0, 0, 0}, 0.0f);
    EXPECT_FLOAT_EQ(sounds().playingGain(0), 1.0f);
    // At a distance of 75 within a reach of 100 the gain is 0.25, against 1 at distance 0.
    sounds().play3DSound(0, {{0, 0, 0}, 100.0f}, {75, 0, 0}, 0.0f);
    EXPECT_NEAR(sounds().playingGain(0), 0.25f, 0.001f);
}

}  // namespace
