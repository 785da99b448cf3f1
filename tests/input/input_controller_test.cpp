/*
 * Tests InputController against a FakeInputSource whose key, mouse and joystick state the tests
 * set directly, along with the key-code and virtual-key tables the controller indexes through.
 * Each fixture test builds a fresh controller that owns the fake and keeps a raw pointer for
 * driving it. Most tests call start() before any query, because the mouse test shows a poll made
 * before initialiseInput reads nothing. Keyboard, mouse and joystick queries answer from the
 * snapshot of the last poll, while virtual-key queries see the source as it is at call time. The
 * bindings file lives in a temporary folder for each test, so defaults, reading and saving are
 * checked in isolation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FakeInputSource.h"
#include "input/InputController.h"
#include "input/KeyCodeTables.h"

namespace {

// Codes pressed on the fake; through the key-code table they sit at indices 0 (kDikZero) and 10
// (kDikA), as SpotValues checks, and 17 is also the default MoveStraight key.
constexpr int kDikZero = 11;
constexpr int kDikA = 30;
constexpr int kDikW = 17;

// A controller on test devices, initialised for a 640 x 480 screen with its bindings file in a folder
// of its own.
class InputControllerTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the process id and the test name, so concurrent test processes
        // and the tests of one run never share a bindings file; removing it first clears anything
        // left by a run that did not reach TearDown.
        folder = std::filesystem::temp_directory_path() /
                 ("orval-input-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto owned = std::make_unique<FakeInputSource>();
        // Taken before the move hands ownership to the controller; the pointer is valid only as
        // long as input lives.
        devices = owned.get();
        input = std::make_unique<InputController>(std::move(owned));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string bindingsPath() const { return (folder / "keyboard.ini").string(); }
    // Every start uses a 640 x 480 screen, which is why the centred mouse values below are 320 and
    // 240.
    bool start() { return input->initialiseInput(nullptr, 640, 480, bindingsPath()); }
    // Written without a trailing newline; the temporary stream closes at the end of the statement,
    // before any start() reads the file.
    void writeBindings(const std::string& text) const { std::ofstream(bindingsPath()) << text; }
    std::string readBindingsFile() const {
        std::ifstream in(bindingsPath());
        // Reads the whole file byte for byte, so spacing and trailing separators are compared
        // exactly.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder;
    FakeInputSource* devices = nullptr;
    std::unique_ptr<InputController> input;
};

struct DefaultKey {
    Binding binding;
    int directInputCode;
};

// The default slots are indices into the key-code table; through it they must land on the keys they
// are named for.
TEST_F(InputControllerTest, DefaultBindingsNameTheirKeysThroughTheKeyCodeTable) {
    // Some bindings share a key: PeekLeft and Jump both reach 19, Start and Action 28, Menu and
    // Escape 1.
    const DefaultKey cases[] = {
        {Binding::Fire, 57},          {Binding::StrafeLeft, 30},  {Binding::StrafeRight, 32},
        {Binding::MoveStraight, 17},  {Binding::MoveBack, 31},    {Binding::TurnLeft, 203},
        {Binding::TurnRight, 205},    {Binding::SwitchWeapon, 2}, {Binding::ZoomIn, 44},
        {Binding::ZoomOut, 45},       {Binding::LookUp, 200},     {Binding::LookDown, 208},
        {Binding::Menu, 1},           {Binding::Start, 28},       {Binding::PeekLeft, 19},
        {Binding::PeekRight, 18},     {Binding::Jump, 19},        {Binding::Crouch, 20},
        {Binding::Action, 28},        {Binding::Escape, 1},
    };
    const KeyBindings defaults;
    for (const DefaultKey& c : cases) {
        // defaults[binding] is an index into keyCodeTable, not a code, so the check goes through
        // the table; for example, MoveStraight must land on 17.
        EXPECT_EQ(keyCodeTable()[static_cast<std::size_t>(defaults[c.binding])], c.directInputCode)
            << "slot " << static_cast<int>(c.binding);
    }
    EXPECT_EQ(defaults.controlChoice, 1);
}

TEST(KeyCodeTables, SpotValues) {
    // Pairs of table index and expected entry; the entries at 0 and 10 are the ones the fake's
    // kDikZero and kDikA rely on.
    const std::pair<int, int> keyCodes[] = {{0, 11}, {9, 10}, {10, 30}, {35, 1}, {37, 59}, {51, 102}, {118, 57},
                                            {127, 200}, {143, 44}};
    for (const auto& [index, code] : keyCodes) EXPECT_EQ(keyCodeTable()[static_cast<std::size_t>(index)], code) << index;
    const std::pair<int, int> virtualKeys[] = {{0, 27}, {10, 48}, {11, 109}, {24, 13}, {46, 32}, {70, 123},
                                               {72, 1},  {73, 2},  {74, 4},   {82, 110}};
    for (const auto& [index, code] : virtualKeys) {
        EXPECT_EQ(virtualKeyTable()[static_cast<std::size_t>(index)], code) << index;
    }
}

TEST_F(InputControllerTest, KeyQueriesReadTheLastSnapshotUntilTheNextPoll) {
    ASSERT_TRUE(start());
    devices->press(kDikW);
    // Pressing a key on the fake changes nothing the controller reports until pollKeyboard copies
    // the state in; index 131 must name the code kDikW presses.
    EXPECT_FALSE(input->checkKey(131));
    EXPECT_FALSE(input->isBindingDown(Binding::MoveStraight));
    input->pollKeyboard();
    EXPECT_TRUE(input->checkKey(131));
    EXPECT_TRUE(input->isBindingDown(Binding::MoveStraight));
    devices->release(kDikW);
    // A release is likewise unseen until the next poll.
    EXPECT_TRUE(input->isBindingDown(Binding::MoveStraight));
    // A read that fails keeps the snapshot it would have replaced.
    devices->keyboardReadable = false;
    input->pollKeyboard();
    EXPECT_TRUE(input->checkKey(131));
}

TEST_F(InputControllerTest, FirstKeyDownPollsAndGivesTheLowestIndex) {
    ASSERT_TRUE(start());
    // firstKeyDown polls on its own, so these presses show up without any pollKeyboard call; -1
    // means no key in the table is down.
    EXPECT_EQ(input->firstKeyDown(), -1);
    devices->press(kDikA);
    devices->press(kDikZero);
    // Both keys are down, and index 0 (kDikZero) beats index 10 (kDikA).
    EXPECT_EQ(input->firstKeyDown(), 0);
    devices->release(kDikZero);
    EXPECT_EQ(input->firstKeyDown(), 10);
}

// Indices come from scripts and from the bindings file unchecked; outside the table nothing is down.
TEST_F(InputControllerTest, IndicesOutsideTheTablesAreNeverDown) {
    // Sets control choice 1, Fire to 144 and StrafeLeft to -1; StrafeRight keeps its default slot.
    writeBindings("1 144 -1");
    ASSERT_TRUE(start());
    // Every key is down, and the virtual keys at table indices 0 and 82 are held, so any false
    // answer below can only come from range checking.
    devices->keys.fill(0x80);
    devices->held = {27, 110};
    input->pollKeyboard();
    for (const int index : {-1, kKeyCodeCount, 1000}) EXPECT_FALSE(input->checkKey(index)) << index;
    EXPECT_FALSE(input->isBindingDown(Binding::Fire));
    EXPECT_FALSE(input->isBindingDown(Binding::StrafeLeft));
    // StrafeRight's default slot is in range and its key is down, so in-range bindings are still
    // reported.
    EXPECT_TRUE(input->isBindingDown(Binding::StrafeRight));
    for (const int index : {-1, kVirtualKeyCount}) EXPECT_FALSE(input->isVirtualKeyDown(index)) << index;
}

TEST_F(InputControllerTest, VirtualKeyTapIsSeenOnceAndOnlyByTheTappedQuery) {
    ASSERT_TRUE(start());
    devices->tapped = {32};  // Space went down and up between two queries
    // firstVirtualKeyDown looks only at keys held now, so a tap does not count for it.
    EXPECT_EQ(input->firstVirtualKeyDown(), -1);
    devices->tapped = {32};
    // Index 46 holds virtual key 32; the tap reads as down once and is then used up.
    EXPECT_TRUE(input->isVirtualKeyDown(46));
    EXPECT_FALSE(input->isVirtualKeyDown(46));
    devices->held = {32};
    // A held key, unlike a tap, reads as down on every query.
    EXPECT_TRUE(input->isVirtualKeyDown(46));
    EXPECT_TRUE(input->isVirtualKeyDown(46));
}

TEST_F(InputControllerTest, FirstVirtualKeyDownIsTheLowestIndexHeldNow) {
    ASSERT_TRUE(start());
    devices->held = {110};
    // 82 is the table index of virtual key 110.
    EXPECT_EQ(input->firstVirtualKeyDown(), 82);
    devices->held = {110, 1, 'Q'};
    // Index 72 holds virtual key 1 and index 82 holds 110, so the 14 returned is where 'Q' sits;
    // the lowest held index wins.
    EXPECT_EQ(input->firstVirtualKeyDown(), 14);
    devices->held.clear();
    EXPECT_EQ(input->firstVirtualKeyDown(), -1);
}

TEST_F(InputControllerTest, MouseStartsCentredAndPollsKeepThePreviousDeltas) {
    devices->mouse.x = 5;
    input->pollMouse();  // not ready yet: nothing is read
    EXPECT_EQ(input->mouseDeltaX(), 0);
    ASSERT_TRUE(start());
    // initialiseInput centres both the cursor and the deltas on the screen: 640 / 2 = 320 and 480
    // / 2 = 240.
    EXPECT_EQ(input->mouseDeltaX(), 320);
    EXPECT_EQ(input->mouseDeltaY(), 240);
    EXPECT_EQ(input->cursorX(), 320);
    EXPECT_EQ(input->cursorY(), 240);

    devices->mouse = {5, -3, 120, {}};
    devices->cursorAt = {17, 29};
    // Each poll moves the current deltas and wheel into the previous ones before reading; the
    // cursor position comes from the source's cursorAt.
    input->pollMouse();
    EXPECT_EQ(input->previousMouseDeltaX(), 320);
    EXPECT_EQ(input->previousMouseDeltaY(), 240);
    EXPECT_EQ(input->previousMouseWheel(), 0);
    EXPECT_EQ(input->mouseDeltaX(), 5);
    EXPECT_EQ(input->mouseDeltaY(), -3);
    EXPECT_EQ(input->mouseWheel(), 120);
    EXPECT_EQ(input->cursorX(), 17);
    EXPECT_EQ(input->cursorY(), 29);
    // An empty state zeroes the new readings, while the previous values keep the last poll's 5 and
    // 120.
    devices->mouse = {};
    input->pollMouse();
    EXPECT_EQ(input->previousMouseDeltaX(), 5);
    EXPECT_EQ(input->previousMouseWheel(), 120);
}

struct MouseButtonsCase {
    std::array<std::uint8_t, 4> buttons;
    int expected;
};

TEST_F(InputControllerTest, FirstMouseButtonDownIsTheLowestOfTheFirstThreeWithTheHighBit) {
    ASSERT_TRUE(start());
    // Only the high bit 0x80 counts as pressed, and only on the first three buttons; a press on
    // the fourth button, or values such as 0x7F and 0x01, give -1.
    const MouseButtonsCase cases[] = {
        {{0, 0, 0, 0}, -1},          {{0x80, 0x80, 0, 0}, 0}, {{0, 0x80, 0x80, 0}, 1},
        {{0, 0, 0x80, 0}, 2},        {{0, 0, 0, 0x80}, -1},   {{0x7F, 0x01, 0, 0}, -1},
    };
    for (const MouseButtonsCase& c : cases) {
        devices->mouse.buttons = c.buttons;
        // Each case needs its own poll, because firstMouseButtonDown answers from the snapshot.
        input->pollMouse();
        EXPECT_EQ(input->firstMouseButtonDown(), c.expected)
            << int(c.buttons[0]) << " " << int(c.buttons[1]) << " " << int(c.buttons[2]) << " " << int(c.buttons[3]);
    }
}

TEST_F(InputControllerTest, WithoutAJoystickItsQueriesAnswerNothing) {
    ASSERT_TRUE(start());
    devices->joystick.buttons[0] = 0x80;  // a device the controller never found
    // With no joystick attached, findJoystick fails and every later joystick query reports
    // nothing, even though the fake has a button set.
    EXPECT_FALSE(input->findJoystick());
    EXPECT_FALSE(input->pollJoystick());
    EXPECT_FALSE(input->isJoystickButtonDown(0));
    EXPECT_EQ(input->firstJoystickButtonDown(), -1);
}

TEST_F(InputControllerTest, JoystickSnapshotGivesAxesAndButtons) {
    ASSERT_TRUE(start());
    devices->joystickAttached = true;
    ASSERT_TRUE(input->findJoystick());
    devices->joystick.x = 40001;
    devices->joystick.y = 9999;
    devices->joystick.z = 100;
    devices->joystick.rz = 65535;
    devices->joystick.buttons[31] = 0x80;
    devices->joystick.buttons[7] = 0x80;
    // After findJoystick but before pollJoystick, the snapshot is still empty.
    EXPECT_EQ(input->firstJoystickButtonDown(), -1);  // nothing read yet
    ASSERT_TRUE(input->pollJoystick());
    EXPECT_EQ(input->joystickX(), 40001);
    EXPECT_EQ(input->joystickY(), 9999);
    EXPECT_EQ(input->joystickZ(), 100);
    EXPECT_EQ(input->joystickRotationZ(), 65535);
    // Buttons 7 and 31 are down, and the lowest index wins.
    EXPECT_EQ(input->firstJoystickButtonDown(), 7);
    EXPECT_TRUE(input->isJoystickButtonDown(31));
    // Index 32 and index -1 lie outside the buttons checked, so they read as up.
    EXPECT_FALSE(input->isJoystickButtonDown(32));
    EXPECT_FALSE(input->isJoystickButtonDown(-1));
    devices->joystickAttached = false;  // unplugged
    EXPECT_FALSE(input->pollJoystick());
}

TEST_F(InputControllerTest, ControlOptionsCountTheReadyDevices) {
    // Traced values: -1 with nothing ready, 0 with only a joystick, 3 with keyboard, mouse and
    // joystick, and 2 once the joystick goes away after start.
    EXPECT_EQ(input->controlOptions(), -1);
    devices->joystickAttached = true;
    input->findJoystick();
    EXPECT_EQ(input->controlOptions(), 0);
    ASSERT_TRUE(start());
    EXPECT_EQ(input->controlOptions(), 3);
    devices->joystickAttached = false;
    // findJoystick also drops a joystick found earlier once it is no longer attached.
    input->findJoystick();
    EXPECT_EQ(input->controlOptions(), 2);
}

TEST_F(InputControllerTest, DevicesThatCannotOpenFailTheStart) {
    devices->opens = false;
    // A failed open leaves no device counted, so controlOptions stays at -1.
    EXPECT_FALSE(start());
    EXPECT_EQ(input->controlOptions(), -1);
}

TEST_F(InputControllerTest, MissingBindingsFileKeepsTheDefaultsAndIsNotCreated) {
    ASSERT_TRUE(start());
    // By default Jump and PeekLeft share slot 105.
    EXPECT_EQ(input->bindings()[Binding::Jump], 105);
    EXPECT_EQ(input->bindings()[Binding::PeekLeft], 105);
    EXPECT_EQ(input->bindings().slots, KeyBindings::defaultSlots());
    EXPECT_EQ(input->bindings().controlChoice, 1);
    // Reading never writes the file; only saveBindings does.
    EXPECT_FALSE(std::filesystem::exists(bindingsPath()));
}

TEST_F(InputControllerTest, BindingsFileValuesAreTakenAsReadAndAShortFileKeepsTheRestAtDefaults) {
    // Values are split on any whitespace and taken without range checks (500 and -4 are kept); the
    // first value is the control choice, and the rest fill slots in Binding order.
    writeBindings("2\n  7\t9 500 -4");
    ASSERT_TRUE(start());
    EXPECT_EQ(input->bindings().controlChoice, 2);
    EXPECT_EQ(input->bindings()[Binding::Fire], 7);
    EXPECT_EQ(input->bindings()[Binding::StrafeLeft], 9);
    EXPECT_EQ(input->bindings()[Binding::StrafeRight], 500);
    EXPECT_EQ(input->bindings()[Binding::MoveStraight], -4);
    // Slots past the last value in the file keep their defaults, for example MoveBack at 113 and
    // Escape at 35.
    EXPECT_EQ(input->bindings()[Binding::MoveBack], 113);
    EXPECT_EQ(input->bindings()[Binding::Escape], 35);
}

TEST_F(InputControllerTest, SavedBindingsReadBackAllTwentyFiveValues) {
    ASSERT_TRUE(start());
    input->bindings().controlChoice = 3;
    // Distinct values of 100 + slot show that each slot is written in its own position.
    for (int slot = 0; slot < kBindingCount; ++slot) input->bindings().slots[static_cast<std::size_t>(slot)] = 100 + slot;
    ASSERT_TRUE(input->saveBindings());

    std::ostringstream expected;
    // Expected format: the control choice, then every slot, each value followed by one space, with
    // no newline.
    expected << "3 ";
    for (int slot = 0; slot < kBindingCount; ++slot) expected << 100 + slot << ' ';
    EXPECT_EQ(readBindingsFile(), expected.str());

    KeyBindings reread;
    // readKeyBindings reads back what saveBindings writes, giving the same choice and slots.
    ASSERT_TRUE(readKeyBindings(bindingsPath(), reread));
    EXPECT_EQ(reread.controlChoice, 3);
    EXPECT_EQ(reread.slots, input->bindings().slots);
}

TEST_F(InputControllerTest, SavingWhereNoFileCanBeWrittenFails) {
    EXPECT_FALSE(input->saveBindings());  // never initialised: no file to write
    // initialiseInput still succeeds when the folder for the bindings file does not exist, but
    // saving fails because no folder is created for it.
    ASSERT_TRUE(input->initialiseInput(nullptr, 640, 480, (folder / "missing" / "keyboard.ini").string()));
    EXPECT_FALSE(input->saveBindings());
}

}  // namespace
