// Feeds arbitrary bytes to the key-bindings reader as "keyboard.ini". Besides the sanitizers' checks
// it traps when what was read does not survive being written and read again, as the controls
// screen does.

#include "ReaderHarness.h"

#include "input/KeyBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KeyBindings read;
    require(readKeyBindings(inputFile(data, size, "keyboard.ini"), read));
    const std::string& copy = inputFile(nullptr, 0, "keyboard.ini");
    require(writeKeyBindings(copy, read));
    KeyBindings again;
    again.controlChoice = -1;
    again.slots.fill(-1);
    require(readKeyBindings(copy, again));
    require(again.controlChoice == read.controlChoice && again.slots == read.slots);
    return 0;
}
