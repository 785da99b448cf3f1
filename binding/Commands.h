#pragma once

#include <array>
#include <string>

#include "binding/CommandNames.h"
#include "simscript/skValist.h"
#include "simscript/skValue.h"

class Engine;
class GameScript;

// One engine command call: arguments are read by position (a missing one is the list's bounds error)
// and the result is left alone by commands that give none.
struct CommandCall {
    Engine& engine;
    GameScript& script;
    const skValist& arguments;
    skValue& result;

    int intArg(int index) const { return arguments[index].asInt(); }
    float floatArg(int index) const { return arguments[index].asFloat(); }
    bool boolArg(int index) const { return arguments[index].asBool(); }
    skText textArg(int index) const { return arguments[index].asText(); }
    // A name argument held as the commands hold names: at most 31 characters.
    std::string nameArg(int index) const;
};

using Command = void (*)(CommandCall& call);

// Runs command `number` (1..169); any other number does nothing.
void runCommand(int number, CommandCall& call);

// Each group of commands enters itself into the table by number.
using CommandTable = std::array<Command, kCommandCount + 1>;
void addSystemCommands(CommandTable& table);
void addFileCommands(CommandTable& table);
void addWorldCommands(CommandTable& table);
void addCameraCommands(CommandTable& table);
void addRenderStateCommands(CommandTable& table);
void addInterfaceCommands(CommandTable& table);
void addInputCommands(CommandTable& table);
void addPawnCommands(CommandTable& table);
void addSoundCommands(CommandTable& table);
void addPlayerCommands(CommandTable& table);
void addToolCommands(CommandTable& table);
void addWaterFoliageCommands(CommandTable& table);
void addPhysicsCommands(CommandTable& table);
void addParticleCommands(CommandTable& table);
void addVideoCommands(CommandTable& table);
void addCaptureCommands(CommandTable& table);
void addWeaponCommands(CommandTable& table);
