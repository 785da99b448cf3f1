/*
 * Tests the soundtrack manager on the null output, driving it through the same script commands a
 * game uses. The fixture fills the command table, creates an empty soundtrack, loads the minimal
 * game script that command calls need, and writes music waves under stream/. SetTrack loads a
 * file, and PlayTrack and StopTrack act on what is loaded. The tests check the playing state, the
 * failure messages and the gain taken when the music is created.
 */
#include <chrono>
#include <thread>

#include "SoundFixture.h"
#include "audio/SoundtrackManager.h"
#include "binding/CommandNames.h"
#include "binding/Commands.h"
#include "binding/GameScript.h"

namespace {

using Lines = std::vector<std::string>;

// The soundtrack on the null output with music files under stream/, driven through its commands.
class Soundtrack : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        std::filesystem::create_directories(root / "stream");
        std::filesystem::create_directories(root / "scripts");
        // Commands are looked up by name in this table, so it must be filled before command() is
        // used.
        fillCommandTable(engine->hashManager->commands);
        engine->soundtrack = std::make_unique<SoundtrackManager>();
        writeFile("scripts/game.s", "Game {\nINIT [() { }]\n}\n");
        // A command call needs a script to run in, and the one-line INIT is enough.
        script = loadGameScript(*engine, "game.s", "GAME", "INIT", ScriptKind::Game);
        ASSERT_NE(script, nullptr);
    }
    void TearDown() override {
        script.reset();
        SoundFixture::TearDown();
    }

    void writeMusic(const std::string& name, float seconds, std::uint16_t channels = 2) {
        WaveLayout layout;
        layout.channels = channels;
        layout.sampleRate = 44100;
        // The rate is 44100 frames a second; for example, 0.6 s gives 26460 frames.
        layout.frames = static_cast<std::uint32_t>(seconds * 44100.0f);
        writeBytes(root / "stream" / name, waveBytes(layout));
    }

    // The result is discarded, and tests read the manager's state instead.
    void command(const char* name, const std::vector<skValue>& arguments = {}) {
        skValist list;
        for (const skValue& argument : arguments) list.append(argument);
        skValue result;
        CommandCall call{*engine, *script, list, result};
        runCommand(engine->hashManager->commands.lookup(name), call);
    }

    SoundtrackManager& music() { return *engine->soundtrack; }

    std::unique_ptr<GameScript> script;
};

// Before any SetTrack nothing is created, and playing, stopping or pausing leave it that way.
TEST_F(Soundtrack, PlayAndStopBeforeAnyTrackDoNothing) {
    command("PlayTrack");
    command("StopTrack");
    music().pauseSoundtrack();
    EXPECT_FALSE(music().created());
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(Soundtrack, TrackPlaysStopsAndPlaysAgain) {
    writeMusic("theme.wav", 5.0f);
    command("SetTrack", {"theme.wav"});
    ASSERT_EQ(music().trackCount(), 1);
    EXPECT_FALSE(music().isPlaying());
    command("PlayTrack");
    // The feeder runs in real time, so after 300 ms a 5-second track must still be playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(music().isPlaying());
    music().pauseSoundtrack();
    EXPECT_FALSE(music().isPlaying());
    command("PlayTrack");
    EXPECT_TRUE(music().isPlaying());
    command("StopTrack");
    EXPECT_FALSE(music().isPlaying());
    command("PlayTrack");
    EXPECT_TRUE(music().isPlaying());
}

// Several buffers' worth of music runs through the feeder and ends on its own; playing again starts
// it over.
TEST_F(Soundtrack, ShortTrackEndsByItselfAndCanBePlayedAgain) {
    writeMusic("jingle.wav", 0.6f, 1);
    command("SetTrack", {"jingle.wav"});
    command("PlayTrack");
    EXPECT_TRUE(music().isPlaying());
    // This is twice the 0.6 s track length, so the track has ended by itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_FALSE(music().isPlaying());
    command("PlayTrack");
    EXPECT_TRUE(music().isPlaying());
}

struct BadTrack {
    const char* what;
    const char* name;
    std::vector<std::uint8_t> bytes;  // none: the file is not written
};

// A file that cannot be played is reported with its full path and leaves the music usable.
TEST_F(Soundtrack, UnplayableFilesAreReportedAndTheMusicGoesOn) {
    const BadTrack cases[] = {
        {"missing", "missing.ogg", {}},
        {"not media", "noise.mp3", std::vector<std::uint8_t>(4000, 0x5A)},
        {"empty", "empty.wav", {}},
    };
    // The empty case has no bytes in its table entry, so its zero-length file is written here; the
    // missing case stays unwritten.
    writeBytes(root / "stream" / "empty.wav", {});
    for (const BadTrack& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.empty()) writeBytes(root / "stream" / c.name, c.bytes);
        command("SetTrack", {c.name});
        // Each failure logs two lines: the message, then the full path under stream/.
        EXPECT_EQ(engine->messageLog.lines().back(), (root / "stream" / c.name).string());
        EXPECT_EQ(*(engine->messageLog.lines().end() - 2), "Failed To Load Soundtrack:");
    }
    // Failed loads still create the music but add no track, and a good track plays afterwards.
    EXPECT_TRUE(music().created());
    EXPECT_EQ(music().trackCount(), 0);
    writeMusic("theme.wav", 5.0f);
    command("SetTrack", {"theme.wav"});
    command("PlayTrack");
    EXPECT_TRUE(music().isPlaying());
}

// A second track plays alongside the first; both keep the volume the music was created with.
TEST_F(Soundtrack, VolumeIsTakenOnceWhenTheMusicIsCreated) {
    writeMusic("a.wav", 5.0f);
    writeMusic("b.wav", 5.0f);
    command("SetVolume", {0.5f});
    // The first SetTrack creates the music at volume 0.5, and the later 1.0 does not change its
    // gain.
    command("SetTrack", {"a.wav"});
    command("SetVolume", {1.0f});
    command("SetTrack", {"b.wav"});
    EXPECT_EQ(music().trackCount(), 2);
    EXPECT_FLOAT_EQ(music().gain(), levelGain(-4800));
    command("PlayTrack");
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(Soundtrack, ShippedMenuThemePlays) {
    std::filesystem::copy_file(std::filesystem::path(ORVAL_SOURCE_DIR) / "game" / "stream" / "menu_theme.wav",
                               root / "stream" / "menu_theme.wav");
    command("SetTrack", {"menu_theme.wav"});
    EXPECT_EQ(music().trackCount(), 1);
    command("PlayTrack");
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(Soundtrack, ReleasingPlayingMusicStopsIt) {
    writeMusic("theme.wav", 5.0f);
    command("SetTrack", {"theme.wav"});
    command("PlayTrack");
    // Releasing the music while it plays must stop it and log nothing.
    engine->soundtrack.reset();
    EXPECT_TRUE(engine->messageLog.lines().empty());
}

}  // namespace
