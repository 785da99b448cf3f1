/*
 * Dispatches numbered engine commands. A table of function pointers indexed by command number is
 * built once, on first use, by letting each command group fill its own slots. runCommand checks
 * the range and calls the slot if one is set. Name arguments are cut to 31 characters here.
 */
#include "binding/Commands.h"

#include <algorithm>

#include "engine/Engine.h"

std::string CommandCall::nameArg(int index) const {
    const skText text = textArg(index);
    // A 40-character text keeps its first 31 characters, and a shorter one is kept whole.
    return std::string(text.c_str(), std::min(text.length(), 31));
}

namespace {

const CommandTable& commandTable() {
    // This function-local static is built once, on the first call. The {} leaves every slot no
    // group fills null. If two groups set the same slot, the later call in this list wins.
    static const CommandTable table = [] {
        CommandTable filled{};
        addSystemCommands(filled);
        addFileCommands(filled);
        addWorldCommands(filled);
        addCameraCommands(filled);
        addRenderStateCommands(filled);
        addInterfaceCommands(filled);
        addInputCommands(filled);
        addPawnCommands(filled);
        addSoundCommands(filled);
        addPlayerCommands(filled);
        addToolCommands(filled);
        addWaterFoliageCommands(filled);
        addPhysicsCommands(filled);
        addParticleCommands(filled);
        addVideoCommands(filled);
        addCaptureCommands(filled);
        addWeaponCommands(filled);
        return filled;
    }();
    return table;
}

}  // namespace

void runCommand(int number, CommandCall& call) {
    if (number < 1 || number > kCommandCount) return;
    // An empty slot does nothing. Slot 0 is never reached because of the range check.
    if (const Command command = commandTable()[number]) command(call);
}
