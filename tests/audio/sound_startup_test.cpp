/*
 * Tests start-up on the sound side. The shipped game sounds must load under their names, a missing
 * sound list must stop the engine's start-up after the sound manager is made, and a configured
 * list, slot count and volume must be used. Engine runs use the OpenAL Soft null driver, so no
 * audio hardware is needed.
 */
#include <algorithm>

#include "SoundFixture.h"

namespace {

using Lines = std::vector<std::string>;

bool contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The demo game's sounds are wave files the engine plays, and its sound list names each of them.
TEST_F(SoundFixture, ShippedSoundsLoadUnderTheirNames) {
    const std::filesystem::path game = std::filesystem::path(ORVAL_SOURCE_DIR) / "game";
    std::filesystem::copy(game / "sounds", root / "sounds", std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(game / "data" / "sounds.orv", root / "data" / "sounds.orv");
    ASSERT_TRUE(loadSoundList(*engine, *engine->soundManager, "sounds.orv"));
    // On failure, the first logged line is shown.
    EXPECT_TRUE(log().empty()) << log().front();
    EXPECT_EQ(index("click"), 0);
    EXPECT_EQ(index("wind"), 1);
    for (const char* name : {"gunshot", "guard_shot", "impact", "footstep", "guard_alert"}) {
        EXPECT_NE(index(name), -1) << name;
    }
    // wind is in slot 1, so looping it by name must play slot 1.
    sounds().loopSound(index("wind"));
    EXPECT_TRUE(sounds().isSoundPlaying(1));
}

// The sound manager is made early, the list read late; a missing list ends the start-up there.
TEST_F(EngineFixture, MissingSoundListEndsTheStartUp) {
    useDevice(true);
    std::filesystem::remove(root / "data" / "sounds.orv");
    // ALSOFT_DRIVERS tells OpenAL Soft to use its null driver.
    setenv("ALSOFT_DRIVERS", "null", 1);
    {
        Engine engine(root.string());
        engine.mainLoop(platformWith(1), 64, 64, false);
        EXPECT_NE(engine.soundManager, nullptr);
    }
    const Lines lines = readLines("errors.log");
    EXPECT_TRUE(contains(lines, "Could Not Load Sound List."));
    EXPECT_FALSE(contains(lines, "Engine Initiated Successfully."));
    EXPECT_FALSE(contains(lines, "Error Unloading Sounds."));
}

TEST_F(EngineFixture, StartUpLoadsTheConfiguredSoundList) {
    useDevice(true);
    std::filesystem::create_directories(root / "sounds");
    writeBytes(root / "sounds" / "beep.wav", waveBytes());
    // MAXSOUNDS 3 sets the slot count, and VOLUME 0.5 gives the -4800 level checked below.
    writeFile("data/configure.orv", "SOUNDS# effects.orv MAXSOUNDS# 3 VOLUME# 0.5");
    writeFile("data/effects.orv", "SOUND# beep");
    setenv("ALSOFT_DRIVERS", "null", 1);
    Engine engine(root.string());
    engine.mainLoop(platformWith(1), 64, 64, false);
    ASSERT_NE(engine.soundManager, nullptr);
    EXPECT_EQ(engine.soundManager->capacity(), 3);
    EXPECT_EQ(engine.soundManager->count(), 1);
    EXPECT_TRUE(contains(engine.messageLog.lines(), "Engine Initiated Successfully."));
    engine.soundManager->playSound(0);
    EXPECT_FLOAT_EQ(engine.soundManager->playingGain(0), levelGain(-4800));
}

}  // namespace
