#include "binding/Commands.h"

#include <algorithm>

#include "engine/Engine.h"

std::string CommandCall::nameArg(int index) const {
    const skText text = textArg(index);
    return std::string(text.c_str(), std::min(text.length(), 31));
}

namespace {

// A command whose owning manager is not in the engine yet: handled, no result, and one line the
// first time it is called, so a script never believes it worked.
void unavailable(int number, CommandCall& call) {
    if (call.engine.unavailableCommandsReported.test(number)) return;
    call.engine.unavailableCommandsReported.set(number);
    call.engine.log(std::string("Command Not Available Yet: ") + commandName(number));
}

const CommandTable& commandTable() {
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
        return filled;
    }();
    return table;
}

}  // namespace

void runCommand(int number, CommandCall& call) {
    if (number < 1 || number > kCommandCount) return;
    if (const Command command = commandTable()[number]) {
        command(call);
    } else {
        unavailable(number, call);
    }
}
