// Commands about the level's water and trees.
#include "actors/Pawn.h"
#include "actors/PawnList.h"
#include "binding/Commands.h"
#include "engine/Engine.h"
#include "world/ForestManager.h"
#include "world/WaterManager.h"

namespace {

void waterHeight(CommandCall& call) {
    const float height = call.floatArg(0);
    if (call.engine.water) call.engine.water->setWaterHeight(height);
}

// Whether the current pawn stands against the trunk of a tree that blocks.
void hitTree(CommandCall& call) {
    call.result = skValue(false);
    const Engine& engine = call.engine;
    const Pawn* pawn = currentPawn(engine);
    if (!pawn || !engine.foliageLoaded || !engine.forests) return;
    call.result = skValue(engine.forests->sphereHitsBlockingTrunk(pawn->position(), pawn->radius()));
}

}  // namespace

void addWaterFoliageCommands(CommandTable& table) {
    table[149] = waterHeight;
    table[150] = hitTree;
}
