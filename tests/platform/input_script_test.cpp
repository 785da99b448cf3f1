/*
 * Tests reading a text input script into frame-stamped events and screenshot requests, and
 * replaying those events through ScriptedInputSource. The fixture writes each script to a
 * temporary file, reads it back, and keeps the error text. The source moves one frame on each
 * beginFrame call, starting at frame 1. Keyboard, mouse and async key reads then report the state
 * built up so far. A read also consumes one-frame taps and pending mouse motion, so the order of
 * reads within a frame matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/InputScript.h"
#include "platform/ScriptedInputSource.h"

namespace {

// These are the codes the script's W and Escape names are expected to produce. asyncKeyState is
// asked about the same W key through its virtual code, not its scan code.
constexpr int kDikW = 0x11;
constexpr int kDikEscape = 0x01;
constexpr int kVirtualW = 'W';

class InputScriptFile : public testing::Test {
protected:
    std::optional<platform::InputScript> read(const std::string& text) {
        std::ofstream(path) << text;
        return platform::readInputScript(path.string(), error);
    }
    void TearDown() override { std::filesystem::remove(path); }

    // The process id goes into the name so that test runs going on at the same time do not share
    // one file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("input-script-" + std::to_string(::getpid()) + ".txt");
    std::string error;
};

// Comment lines, blank lines and trailing comments are skipped. A screenshot line goes into shots,
// not events, so these eight lines yield five events and one shot. Several lines may share a frame
// number.
TEST_F(InputScriptFile, ReadsEveryKindOfLineInOrder) {
    const auto script = read("# a comment\n"
                             "\n"
                             "3 key W down   # trailing comment\n"
                             "3 button right up\n"
                             "7 mouse -4 12\n"
                             "7 cursor 320 240\n"
                             "9 screenshot shot.png\n"
                             "9 key Escape up\n");
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events.size(), 5u);
    using Kind = platform::InputEvent::Kind;
    EXPECT_EQ(script->events[0].kind, Kind::Key);
    EXPECT_EQ(script->events[0].code, kDikW);
    EXPECT_TRUE(script->events[0].down);
    EXPECT_EQ(script->events[1].kind, Kind::Button);
    // The button name right is expected to read as number 1.
    EXPECT_EQ(script->events[1].code, 1);
    EXPECT_FALSE(script->events[1].down);
    EXPECT_EQ(script->events[2].kind, Kind::Motion);
    EXPECT_EQ(script->events[2].x, -4);
    EXPECT_EQ(script->events[2].y, 12);
    EXPECT_EQ(script->events[3].kind, Kind::Cursor);
    EXPECT_EQ(script->events[4].code, kDikEscape);
    EXPECT_EQ(script->events[4].frame, 9);
    ASSERT_EQ(script->shots.size(), 1u);
    EXPECT_EQ(script->shots[0].frame, 9);
    EXPECT_EQ(script->shots[0].path, "shot.png");
}

// A script that does not say what it means is refused whole, naming the line, rather than played in part.
TEST_F(InputScriptFile, RefusesALineThatDoesNotRead) {
    // The cases are an unknown key, an unknown state word, an unknown button, a mouse line missing
    // y, an unknown verb, a frame that is not a number, frame 0, an extra word, and a screenshot
    // with no path. The first line is valid, so ":2:" shows the error names the bad line.
    for (const char* line : {"5 key NoSuchKey down", "5 key W pressed", "5 button side down", "5 mouse 3",
                             "5 jump", "five key W down", "0 key W down", "5 key W down extra", "5 screenshot"}) {
        EXPECT_FALSE(read(std::string("1 key W down\n") + line + "\n")) << line;
        EXPECT_NE(error.find(":2:"), std::string::npos) << error;
    }
}

TEST_F(InputScriptFile, RefusesFramesThatGoBackwards) {
    // Equal frames pass elsewhere; only a frame smaller than the one before is refused.
    EXPECT_FALSE(read("8 key W down\n7 key W up\n"));
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
}

TEST_F(InputScriptFile, AMissingFileIsNamed) {
    EXPECT_FALSE(platform::readInputScript("/nonexistent/play.txt", error));
    EXPECT_NE(error.find("/nonexistent/play.txt"), std::string::npos);
}

// Fields follow InputEvent's order: frame, kind, code, down, x, y.
platform::InputEvent key(int frame, int code, bool down) {
    return {frame, platform::InputEvent::Kind::Key, code, down, 0, 0};
}

platform::InputEvent button(int frame, int number, bool down) {
    return {frame, platform::InputEvent::Kind::Button, number, down, 0, 0};
}

platform::InputEvent motion(int frame, int x, int y) {
    return {frame, platform::InputEvent::Kind::Motion, 0, false, x, y};
}

bool keyDown(platform::InputSource& source, int code) {
    platform::KeyboardState keys{};
    source.readKeyboard(keys);
    // The keyboard array is indexed by scan code, and any nonzero entry means held.
    return keys[static_cast<std::size_t>(code)] != 0;
}

bool leftDown(platform::InputSource& source) {
    platform::MouseState mouse;
    source.readMouse(mouse);
    return mouse.buttons[0] != 0;
}

// Events take effect at the start of their frame and keys stay held until released.
TEST(ScriptedInputSource, EventsApplyAtTheirFrameAndHold) {
    // The empty second member holds no screenshots. The key goes down at frame 2 and up at frame
    // 4, so it reads held only on frames 2 and 3.
    platform::ScriptedInputSource source({{key(2, kDikW, true), key(4, kDikW, false)}, {}});
    const bool expected[] = {false, true, true, false, false};
    for (int frame = 1; frame <= 5; ++frame) {
        source.beginFrame();
        EXPECT_EQ(keyDown(source, kDikW), expected[frame - 1]) << "frame " << frame;
    }
}

// A press and release within one frame is seen once, as a quick tap on a real device would be.
TEST(ScriptedInputSource, AQuickTapIsSeenOnce) {
    platform::ScriptedInputSource source(
        {{key(1, kDikW, true), key(1, kDikW, false), button(1, 0, true), button(1, 0, false)}, {}});
    source.beginFrame();
    EXPECT_TRUE(keyDown(source, kDikW));
    // The second read finds the release already applied, because the first read consumed the tap.
    EXPECT_FALSE(keyDown(source, kDikW));
    EXPECT_TRUE(leftDown(source));
    EXPECT_FALSE(leftDown(source));
    EXPECT_EQ(source.asyncKeyState(kVirtualW), platform::InputSource::kAsyncPressedSince);
    // The pressed-since bit is cleared by the query that reports it.
    EXPECT_EQ(source.asyncKeyState(kVirtualW), 0);
}

// Motion adds up until the mouse is read, and a read takes it all.
TEST(ScriptedInputSource, MotionAddsUpUntilRead) {
    platform::ScriptedInputSource source({{motion(1, 3, -2), motion(2, 4, 5)}, {}});
    source.beginFrame();
    source.beginFrame();
    platform::MouseState mouse;
    source.readMouse(mouse);
    // 3 + 4 = 7 and -2 + 5 = 3, summed over both frames because nothing read the mouse in between.
    EXPECT_EQ(mouse.x, 7);
    EXPECT_EQ(mouse.y, 3);
    source.readMouse(mouse);
    EXPECT_EQ(mouse.x, 0);
    EXPECT_EQ(mouse.y, 0);
}

TEST(ScriptedInputSource, HeldKeyReadsDownForItsVirtualKey) {
    platform::ScriptedInputSource source({{key(1, kDikW, true)}, {}});
    source.beginFrame();
    // The first query reports down plus pressed-since. Later queries report only down while the
    // key stays held.
    EXPECT_EQ(source.asyncKeyState(kVirtualW), platform::InputSource::kAsyncDown | platform::InputSource::kAsyncPressedSince);
    EXPECT_EQ(source.asyncKeyState(kVirtualW), platform::InputSource::kAsyncDown);
}

}  // namespace
