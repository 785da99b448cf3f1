/*
 * Exercises the input commands exposed to game scripts. The engine holds an InputController that
 * reads a FakeInputSource, so each test writes device state into the fake, calls a script method
 * by name and checks script fields. SetUp swaps in the controller after ScriptFixture::SetUp and
 * keeps a non-owning pointer to the fake, which the controller owns for the fixture's lifetime.
 * Keyboard state reaches binding queries only after pollKeyboard, and reaches CheckDIKey only
 * after FillDIKeyBuffer or GetDIKey. The joystick is seen only after findJoystick.
 */
#include <algorithm>
#include <fstream>

#include "FakeInputSource.h"
#include "binding/Commands.h"
#include "binding/ScriptFixture.h"
#include "input/InputController.h"

namespace {

using Lines = std::vector<std::string>;

// These are DirectInput scan codes, DIK_0 and DIK_A; press writes 0x80 at that index.
constexpr int kDikZero = 11;
constexpr int kDikA = 30;

// A game script with an input controller on test devices; the bindings file is data/keyboard.ini of
// the test's game root.
class InputCommands : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        auto owned = std::make_unique<FakeInputSource>();
        devices = owned.get();
        engine->input = std::make_unique<InputController>(std::move(owned));
        // Opens with no window and a 640x480 area, reading bindings from the test root's data
        // folder.
        ASSERT_TRUE(engine->input->initialiseInput(nullptr, 640, 480, (root / "data" / "keyboard.ini").string()));
    }

    void call(const char* method) { script->callByName(method); }


    FakeInputSource* devices = nullptr;
};

// Release does not reach CheckDIKey until a new snapshot is taken. "stale" still reads the pressed
// key; GetDIKey finds nothing down, returns -1 and refreshes the snapshot, so "fresh" reads false.
TEST_F(InputCommands, CheckDIKeyReportsTheSnapshotOfTheLastFillOrGetDIKey) {
    ASSERT_TRUE(load("before [0] after [0] stale [0] first [0] fresh [0]\n"
                     "fill [() { before = CheckDIKey(10); FillDIKeyBuffer(); after = CheckDIKey(10); }]\n"
                     "get [() { stale = CheckDIKey(10); first = GetDIKey(); fresh = CheckDIKey(10); }]"));
    devices->press(kDikA);
    call("fill");
    devices->release(kDikA);
    call("get");
    EXPECT_FALSE(field("before").asBool());
    EXPECT_TRUE(field("after").asBool());
    EXPECT_TRUE(field("stale").asBool());
    EXPECT_EQ(field("first").asInt(), -1);
    EXPECT_FALSE(field("fresh").asBool());
}

struct BindingRow {
    const char* command;
    const char* field;
};

// Commands 82..105 in number order, each with the field that sets the slot it reads.
const BindingRow kBindingRows[] = {
    {"FireKeyDown", "FireKey"},           {"MStraightKeyDown", "MoveStraightKey"},
    {"MBackKeyDown", "MoveBackKey"},      {"MLeftKeyDown", "StrafeLeftKey"},
    {"MRightKeyDown", "StrafeRightKey"},  {"TurnRightKeyDown", "TurnRightKey"},
    {"TurnLeftKeyDown", "TurnLeftKey"},   {"SWeaponKeyDown", "SwitchWeaponKey"},
    {"ZoomInKeyDown", "ZoomInKey"},       {"ZoomOutKeyDown", "ZoomOutKey"},
    {"LookUpKeyDown", "LookUpKey"},       {"LookDownKeyDown", "LookDownKey"},
    {"MENUKeyDown", "MenuKey"},           {"STARTKeyDown", "StartKey"},
    {"ArrowLeftKeyDown", "ArrowLeftKey"}, {"ArrowRightKeyDown", "ArrowRightKey"},
    {"ArrowUpKeyDown", "ArrowUpKey"},     {"ArrowDownKeyDown", "ArrowDownKey"},
    {"PeekLeftKeyDown", "PeekLeftKey"},   {"PeekRightKeyDown", "PeekRightKey"},
    {"JUMPKeyDown", "JumpKey"},           {"CROUCHKeyDown", "CrouchKey"},
    {"ACTIONKeyDown", "ActionKey"},       {"ESCAPEKeyDown", "EscapeKey"},
};

// Binding each field in turn to the key "0", which no default uses, must light up its own command
// and no other: the field and the command meet in the same slot.
TEST_F(InputCommands, EachBindingFieldSetsTheSlotItsCommandReads) {
    std::string source;
    std::string queries;
    // For row 0 this builds "down0 [false]", "bind0 [() { FireKey = 0; }]" and the query step
    // "down0 = FireKeyDown(); ".
    for (std::size_t row = 0; row < std::size(kBindingRows); ++row) {
        const std::string n = std::to_string(row);
        source += "down" + n + " [false]\n";
        source += "bind" + n + " [() { " + kBindingRows[row].field + " = 0; }]\n";
        queries += "down" + n + " = " + kBindingRows[row].command + "(); ";
    }
    ASSERT_TRUE(load(source + "query [() { " + queries + "}]"));
    devices->press(kDikZero);
    // The key is polled once; each binding command reads that stored state without polling again.
    engine->input->pollKeyboard();
    for (std::size_t row = 0; row < std::size(kBindingRows); ++row) {
        // Resets to the defaults so that the field bound on the previous row no longer reads the
        // pressed key.
        engine->input->bindings() = KeyBindings{};
        call(("bind" + std::to_string(row)).c_str());
        call("query");
        for (std::size_t other = 0; other < std::size(kBindingRows); ++other) {
            EXPECT_EQ(field(("down" + std::to_string(other)).c_str()).asBool(), other == row) << kBindingRows[row].field << " -> " << kBindingRows[other].command;
        }
    }
}

TEST_F(InputCommands, BindingQueriesDoNotPoll) {
    ASSERT_TRUE(load("down [false]\nquery [() { down = MStraightKeyDown(); }]"));
    devices->press(17);  // W, the default for walking forward
    call("query");
    // The key is pressed but not yet polled, so the query still reads the earlier state.
    EXPECT_FALSE(field("down").asBool());
    engine->input->pollKeyboard();
    call("query");
    EXPECT_TRUE(field("down").asBool());
}

TEST_F(InputCommands, VirtualKeysThroughTheScript) {
    ASSERT_TRUE(load("tap [false] again [false] first [0]\n"
                     "probe [() { tap = IsKeyDown(46); again = IsKeyDown(46); first = KeyIsDown(); }]"));
    devices->tapped = {32};
    devices->held = {110};
    call("probe");
    // The first IsKeyDown consumes the tap, because the fake clears it on query. The second call
    // reads false since the key is not in held.
    EXPECT_TRUE(field("tap").asBool());
    EXPECT_FALSE(field("again").asBool());
    EXPECT_EQ(field("first").asInt(), 82);
}

TEST_F(InputCommands, MouseDataGivesTheCursorFieldsAndTheButton) {
    ASSERT_TRUE(load("x [0] y [0] button [0]\n"
                     "probe [() { GetMouseData(); x = MouseX; y = MouseY; button = WhichMouseButton(); }]"));
    devices->cursorAt = {101, 57};
    devices->mouse.buttons = {0, 0, 0x80, 0};
    call("probe");
    EXPECT_EQ(field("x").asInt(), 101);
    EXPECT_EQ(field("y").asInt(), 57);
    // Button index 2 holds 0x80, so WhichMouseButton reports the index 2.
    EXPECT_EQ(field("button").asInt(), 2);
}

TEST_F(InputCommands, JoystickCommandsWithAndWithoutAJoystick) {
    ASSERT_TRUE(load("polled [0] pressed [0] first [0] options [0]\n"
                     "probe [() { polled = GetJoyStickData(); pressed = IsJButtonDown(3); first = GetJoyButton();"
                     " options = GetControlOptions(); }]"));
    devices->joystick.buttons[3] = 0x80;
    call("probe");
    EXPECT_FALSE(field("polled").asBool());
    EXPECT_FALSE(field("pressed").asBool());
    EXPECT_EQ(field("first").asInt(), -1);
    EXPECT_EQ(field("options").asInt(), 2);

    devices->joystickAttached = true;
    // An attached joystick is seen only after findJoystick opens it; until then the commands
    // report none, -1 and option 2.
    ASSERT_TRUE(engine->input->findJoystick());
    call("probe");
    EXPECT_TRUE(field("polled").asBool());
    EXPECT_TRUE(field("pressed").asBool());
    EXPECT_EQ(field("first").asInt(), 3);
    EXPECT_EQ(field("options").asInt(), 3);
}

TEST_F(InputCommands, SettingsFieldsReachTheControllerAndSaveKeyDataWritesThem) {
    ASSERT_TRUE(load("method [0] saved [false]\n"
                     "set [() { setMouseSens = 12.5; controlChoice = 3; JumpKey = 7; EscapeKey = 143;"
                     " method = controlMethod; saved = SaveKeyData; }]"));
    call("set");
    EXPECT_FLOAT_EQ(engine->input->mouseSensitivity, 12.5f);
    EXPECT_EQ(field("method").asInt(), 3);
    EXPECT_TRUE(field("saved").asBool());
    std::ifstream file(root / "data" / "keyboard.ini");
    const std::string written(std::istreambuf_iterator<char>(file), {});
    // The file holds the control method 3 first, then the 24 binding slots in kBindingRows order,
    // each followed by a space. JumpKey, slot 20, is the 22nd number, 7; EscapeKey, the last slot,
    // is 143.
    EXPECT_EQ(written, "3 118 10 27 131 113 65 109 1 143 140 127 31 35 108 65 109 127 31 105 32 7 122 108 143 ");
}

// Scripts written for a machine with input keep running where there is none: nothing is down, no
// command is reported missing, and assignments are taken without effect.
TEST_F(InputCommands, WithoutAnInputControllerEverythingReadsAsNothingPressed) {
    // With no controller, every input command must still return a value instead of failing.
    engine->input.reset();
    ASSERT_TRUE(load("a [1] b [0] c [1] d [0] e [0] f [1] g [1] h [0] i [0] j [1] k [1] l [1] m [1]\n"
                     "probe [() { FillDIKeyBuffer(); GetMouseData(); a = CheckDIKey(0); b = GetDIKey();"
                     " c = IsKeyDown(0); d = KeyIsDown(); e = WhichMouseButton(); f = GetJoyStickData();"
                     " g = IsJButtonDown(0); h = GetJoyButton(); i = GetControlOptions(); j = ESCAPEKeyDown();"
                     " k = MouseX; l = SaveKeyData; m = controlMethod; setMouseSens = 3; FireKey = 2; }]"));
    call("probe");
    for (const char* name : {"a", "c", "f", "g", "j", "l"}) EXPECT_FALSE(field(name).asBool()) << name;
    for (const char* name : {"b", "d", "e", "h", "i"}) EXPECT_EQ(field(name).asInt(), -1) << name;
    EXPECT_EQ(field("k").asInt(), 0);
    EXPECT_EQ(field("m").asInt(), 0);
    EXPECT_FALSE(quitPosted());
}

// The bool queries replace whatever the result held with a bool, down or not.
TEST_F(InputCommands, BoolQueriesAlwaysAnswerABool) {
    // An empty script is loaded so that a script object exists for CommandCall to refer to.
    ASSERT_TRUE(load(""));
    skValist arguments;
    arguments.append(skValue(0));
    for (const int number : {36, 55, 82, 105, 110, 116}) {
        // Starting from the integer 7 shows that the kind changes to Bool, not just that the value
        // changes.
        skValue result(7);
        CommandCall command{*engine, *script, arguments, result};
        runCommand(number, command);
        EXPECT_EQ(result.kind(), skValue::Kind::Bool) << commandName(number);
        EXPECT_FALSE(result.asBool()) << commandName(number);
    }
}

}  // namespace
