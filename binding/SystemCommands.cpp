// Program, mode and level commands.
#include "binding/Commands.h"
#include "binding/GameScript.h"
#include "engine/Engine.h"
#include "engine/LevelLoader.h"

namespace {

void newOrder(CommandCall& call) {
    const skText order = call.textArg(0);
    call.script.setOrder({order.c_str(), static_cast<std::size_t>(order.length())});
}

// A level that cannot be loaded ends the program; the engine is in a half-loaded state by then.
void loadLevelOrQuit(CommandCall& call) {
    if (!loadLevel(call.engine, call.nameArg(0))) {
        call.engine.log("Failed to Load Level.");
        call.engine.postQuitMessage();
    }
}

void loadWorldFile(CommandCall& call) {
    loadLevelOrQuit(call);
    call.engine.mode = Engine::kMenuMode;
}

void newWorld(CommandCall& call) { loadLevelOrQuit(call); }

void shutDown(CommandCall& call) { call.engine.quitRequested = true; }

void startGame(CommandCall& call) { call.engine.mode = Engine::kGameMode; }

void cinematic(CommandCall& call) { call.engine.cameraMode = 3; }

void tripTrigger(CommandCall& call) { call.intArg(0); }

void checkCollision(CommandCall& call) { call.result = skValue(true); }

}  // namespace

void addSystemCommands(CommandTable& table) {
    table[1] = newOrder;
    table[5] = loadWorldFile;
    table[21] = newWorld;
    table[22] = tripTrigger;
    table[24] = shutDown;
    table[37] = startGame;
    table[76] = checkCollision;
    table[163] = cinematic;
}
