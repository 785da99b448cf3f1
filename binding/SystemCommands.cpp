// Program, mode and level commands.
#include "binding/Commands.h"
#include "binding/GameScript.h"
#include "binding/LevelLoadRequests.h"
#include "engine/Engine.h"

namespace {

void newOrder(CommandCall& call) {
    const skText order = call.textArg(0);
    call.script.setOrder({order.c_str(), static_cast<std::size_t>(order.length())});
}

// The return to the menu is not held back with a waiting load, so a "StartGame" after it still wins.
void loadWorldFile(CommandCall& call) {
    requestLevelLoad(call.engine, call.script, call.nameArg(0));
    call.engine.mode = Engine::kMenuMode;
}

void newWorld(CommandCall& call) { requestLevelLoad(call.engine, call.script, call.nameArg(0)); }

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
