#include "SoundFixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(SoundFixture, MissingListIsReportedAsFailure) {
    EXPECT_FALSE(loadSoundList(*engine, *engine->soundManager, "sounds.orv"));
    EXPECT_EQ(sounds().count(), 0);
}

// A failed sound keeps its name on the slot that the next loaded sound then fills.
TEST_F(SoundFixture, FailedSoundNameReachesTheNextLoadedSound) {
    writeSound("click");
    writeSound("wind");
    ASSERT_TRUE(loadList("SOUND# click\nSOUND# missing\nSOUND# wind\n"));
    EXPECT_EQ(sounds().count(), 2);
    EXPECT_EQ(index("click"), 0);
    EXPECT_EQ(index("missing"), 1);
    EXPECT_EQ(index("wind"), 1);
    EXPECT_EQ(log(), (Lines{"Could Not Load Sound:", "missing.wav"}));
}

// The second entry of a name fills a slot of its own that no name reaches.
TEST_F(SoundFixture, NameListedTwiceKeepsTheFirstSlot) {
    writeSound("click");
    writeSound("wind");
    ASSERT_TRUE(loadList("SOUND# click SOUND# click SOUND# wind"));
    EXPECT_EQ(sounds().count(), 3);
    EXPECT_EQ(index("click"), 0);
    EXPECT_EQ(index("wind"), 2);
}

TEST_F(SoundFixture, OtherTokensAndATrailingKeyArePassedOver) {
    writeSound("click");
    ASSERT_TRUE(loadList("MUSIC# click 12 SOUND# click SOUND#"));
    EXPECT_EQ(sounds().count(), 1);
    EXPECT_TRUE(log().empty());
}

// With the default 50 slots the 51st sound is not loaded, and its file is never looked for.
TEST_F(SoundFixture, SoundBeyondTheSlotsIsNotLoaded) {
    std::string list;
    for (int i = 0; i <= engine->config.maxSounds; ++i) {
        writeSound("s" + std::to_string(i), 0.01f);
        list += "SOUND# s" + std::to_string(i) + "\n";
    }
    ASSERT_EQ(sounds().capacity(), 50);
    ASSERT_TRUE(loadList(list));
    EXPECT_EQ(sounds().count(), 50);
    EXPECT_EQ(log(), (Lines{"Could Not Load Sound:", "s50.wav"}));
    EXPECT_EQ(index("s50"), 50);
    for (const std::string& path : engine->mediaLog.lines()) EXPECT_EQ(path.find("s50.wav"), std::string::npos);
}

TEST_F(SoundFixture, BrokenWaveFileFailsLikeAMissingOne) {
    writeBytes(root / "sounds" / "broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    writeSound("good");
    ASSERT_TRUE(loadList("SOUND# broken SOUND# good"));
    EXPECT_EQ(sounds().count(), 1);
    EXPECT_EQ(index("broken"), 0);
    EXPECT_EQ(log(), (Lines{"Could Not Load Sound:", "broken.wav"}));
}

// Without an output the slots load and count the same, so indices and names keep their meaning.
TEST_F(SoundFixture, WithoutAnOutputSoundsCountButNeverPlay) {
    engine->soundManager = std::make_unique<SoundManager>(2, nullptr, 1.0f);
    writeSound("click");
    ASSERT_TRUE(loadList("SOUND# missing SOUND# click SOUND# click SOUND# click"));
    EXPECT_EQ(sounds().count(), 2);
    EXPECT_EQ(index("click"), 0);
    sounds().playSound(0);
    sounds().loopSound(1);
    EXPECT_FALSE(sounds().isSoundPlaying(0));
    EXPECT_FALSE(sounds().isSoundPlaying(1));
    sounds().play3DSound(0, {{0, 0, 0}, 10.0f}, {0, 0, 0}, 10.0f);
    sounds().stopAllSounds();
}

}  // namespace
