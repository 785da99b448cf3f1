#include "WaveBytes.h"
#include "actors/PawnFixture.h"
#include "audio/AudioDevice.h"
#include "audio/SoundList.h"
#include "audio/SoundManager.h"

namespace {

// "Play3DSound" from the current pawn's place, heard by the player: a box pawn and a looping-length
// sound in slot 0.
class Play3DCommand : public PawnFixture {
protected:
    void SetUp() override {
        PawnFixture::SetUp();
        useSilentAudioOutput();
        std::filesystem::create_directories(root / "sounds");
        WaveLayout layout;
        layout.frames = layout.sampleRate * 5;
        writeBytes(root / "sounds" / "step.wav", waveBytes(layout));
        writeFile("data/sounds.orv", "SOUND# step");
        engine->soundManager = createSoundManager(*engine);
        ASSERT_TRUE(loadSoundList(*engine, *engine->soundManager, "sounds.orv"));
        ASSERT_TRUE(loadBoxPawns({"walker"}));
        ASSERT_TRUE(load("INIT [() { }]"));
        engine->currentPawn = 0;
    }

    bool heard(float range) {
        engine->soundManager->stopAllSounds();
        command("Play3DSound", {0, range});
        return engine->soundManager->isSoundPlaying(0);
    }
};

struct RangeCase {
    float range;
    bool heard;
};

// The player hears 10 units and the pawn stands 109.5 away: a range of 99.9 counts as 99 and falls
// short; 100 reaches.
TEST_F(Play3DCommand, RangeIsCutToAWholeNumberBeforeTheReachIsTested) {
    placePlayer({0, 0, 0}).hearing = 10.0f;
    pawn(0).setPosition({109.5f, 0, 0});
    const RangeCase cases[] = {{99.9f, false}, {100.0f, true}, {99.0f, false}, {-200.0f, false}, {1e9f, true}};
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(heard(c.range), c.heard);
    }
}

TEST_F(Play3DCommand, PlayerOutOfRangeHearsNothing) {
    placePlayer({0, 0, 0}).hearing = 256.0f;
    pawn(0).setPosition({0, 0, 400.0f});
    EXPECT_FALSE(heard(100.0f));
    pawn(0).setPosition({0, 0, 300.0f});
    EXPECT_TRUE(heard(100.0f));
}

// Without a player there is nobody to hear; without a current pawn there is no place to sound from.
TEST_F(Play3DCommand, NeedsAPlayerAndACurrentPawn) {
    EXPECT_FALSE(heard(1000.0f));
    placePlayer({0, 0, 0});
    engine->currentPawn = -1;
    EXPECT_FALSE(heard(1000.0f));
    engine->currentPawn = 0;
    EXPECT_TRUE(heard(1000.0f));
}

}  // namespace
