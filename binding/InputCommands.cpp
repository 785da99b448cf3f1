// The script's view of the input devices: snapshots on request, then queries of keys, buttons and
// the key bindings. Without an input controller every query reads as nothing pressed.
#include <iterator>
#include <utility>

#include "binding/Commands.h"
#include "engine/Engine.h"
#include "input/InputController.h"

namespace {

constexpr int kNone = -1;

// The bool queries always answer a bool, false until the operation says true.
void answer(CommandCall& call, bool down) { call.result = skValue(down); }

void fillKeyBuffer(CommandCall& call) {
    if (call.engine.input) call.engine.input->pollKeyboard();
}

void checkKey(CommandCall& call) {
    const int index = call.intArg(0);
    answer(call, call.engine.input && call.engine.input->checkKey(index));
}

void firstKeyDown(CommandCall& call) {
    call.result = skValue(call.engine.input ? call.engine.input->firstKeyDown() : kNone);
}

void isVirtualKeyDown(CommandCall& call) {
    const int index = call.intArg(0);
    answer(call, call.engine.input && call.engine.input->isVirtualKeyDown(index));
}

void firstVirtualKeyDown(CommandCall& call) {
    call.result = skValue(call.engine.input ? call.engine.input->firstVirtualKeyDown() : kNone);
}

void pollMouse(CommandCall& call) {
    if (call.engine.input) call.engine.input->pollMouse();
}

void firstMouseButtonDown(CommandCall& call) {
    call.result = skValue(call.engine.input ? call.engine.input->firstMouseButtonDown() : kNone);
}

void pollJoystick(CommandCall& call) { answer(call, call.engine.input && call.engine.input->pollJoystick()); }

void isJoystickButtonDown(CommandCall& call) {
    const int button = call.intArg(0);
    answer(call, call.engine.input && call.engine.input->isJoystickButtonDown(button));
}

void firstJoystickButtonDown(CommandCall& call) {
    call.result = skValue(call.engine.input ? call.engine.input->firstJoystickButtonDown() : kNone);
}

void controlOptions(CommandCall& call) {
    call.result = skValue(call.engine.input ? call.engine.input->controlOptions() : kNone);
}

// Commands 82 to 105, in number order, and the slot each one reads.
constexpr Binding kBindingQueries[] = {
    Binding::Fire,      Binding::MoveStraight, Binding::MoveBack,   Binding::StrafeLeft, Binding::StrafeRight,
    Binding::TurnRight, Binding::TurnLeft,     Binding::SwitchWeapon, Binding::ZoomIn,   Binding::ZoomOut,
    Binding::LookUp,    Binding::LookDown,     Binding::Menu,       Binding::Start,      Binding::ArrowLeft,
    Binding::ArrowRight, Binding::ArrowUp,     Binding::ArrowDown,  Binding::PeekLeft,   Binding::PeekRight,
    Binding::Jump,      Binding::Crouch,       Binding::Action,     Binding::Escape,
};
constexpr int kFirstBindingQuery = 82;
static_assert(std::size(kBindingQueries) == kBindingCount);

// Reads the last keyboard snapshot; it does not take a new one.
template <std::size_t Slot>
void bindingDown(CommandCall& call) {
    answer(call, call.engine.input && call.engine.input->isBindingDown(kBindingQueries[Slot]));
}

template <std::size_t... Slots>
void addBindingQueries(CommandTable& table, std::index_sequence<Slots...>) {
    ((table[kFirstBindingQuery + Slots] = bindingDown<Slots>), ...);
}

}  // namespace

void addInputCommands(CommandTable& table) {
    table[11] = pollMouse;
    table[36] = isVirtualKeyDown;
    table[54] = fillKeyBuffer;
    table[55] = checkKey;
    table[71] = controlOptions;
    table[80] = firstKeyDown;
    table[81] = firstVirtualKeyDown;
    table[110] = pollJoystick;
    table[115] = firstJoystickButtonDown;
    table[116] = isJoystickButtonDown;
    table[117] = firstMouseButtonDown;
    addBindingQueries(table, std::make_index_sequence<kBindingCount>{});
}
