#include "binding/LevelLoadRequests.h"

#include <vector>

#include "actors/PawnList.h"
#include "actors/TriggerManager.h"
#include "binding/GameScript.h"
#include "engine/Engine.h"
#include "engine/LevelLoader.h"

namespace {

bool ownedByLevel(const Engine& engine, const GameScript& script) {
    if (engine.triggers && engine.triggers->script() == &script) return true;
    for (int i = 0; engine.pawns && i < engine.pawns->count(); ++i) {
        if (engine.pawns->pawn(i).script() == &script) return true;
    }
    return false;
}

// A level that cannot be loaded ends the program; the engine is in a half-loaded state by then.
void carryOut(Engine& engine, const std::string& fileName) {
    if (!loadLevel(engine, fileName)) {
        engine.log("Failed to Load Level.");
        engine.postQuitMessage();
    }
}

// Holds loads back for as long as it lives; turns may nest.
class HeldLoads {
public:
    explicit HeldLoads(Engine& engine) : engine_(engine) { ++engine_.levelTurnDepth; }
    ~HeldLoads() { --engine_.levelTurnDepth; }
    HeldLoads(const HeldLoads&) = delete;
    HeldLoads& operator=(const HeldLoads&) = delete;

private:
    Engine& engine_;
};

}  // namespace

void requestLevelLoad(Engine& engine, const GameScript& caller, const std::string& fileName) {
    if (engine.levelTurnDepth > 0 || ownedByLevel(engine, caller)) {
        engine.pendingLevelLoads.push_back(fileName);
        return;
    }
    carryOut(engine, fileName);
}

void carryOutLevelLoads(Engine& engine) {
    if (engine.levelTurnDepth > 0) return;  // the outer turn carries them out
    std::vector<std::string> waiting;
    waiting.swap(engine.pendingLevelLoads);
    for (const std::string& fileName : waiting) carryOut(engine, fileName);
}

void runLevelTurn(Engine& engine, void (*turn)(Engine&)) {
    {
        const HeldLoads held(engine);
        turn(engine);
    }
    carryOutLevelLoads(engine);
}
