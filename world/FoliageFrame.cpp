/*
 * Draws the level's foliage each frame: the ordinary render draws trees, then grass, then floor
 * grass, while the shadow pass draws only the trees into the shadow map through drawShadowTrees.
 */
#include "world/FoliageFrame.h"

#include "engine/Engine.h"
#include "render/Effect.h"
#include "render/EffectsManager.h"
#include "world/FloorGrassManager.h"
#include "world/ForestManager.h"
#include "world/GrassManager.h"

namespace {

void drawTrees(const Engine& engine) {
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(engine.effects.tree) : nullptr;
    if (!effect || !engine.forests || engine.forests->treeCount() == 0) return;
    // A technique count of 0 means there is no pass to begin, so nothing after it runs, including
    // end.
    if (effect->beginTechnique() == 0) return;
    effect->beginPass(0);
    effect->setTreeFrameParameters(engine.drawContext());
    engine.forests->drawTrees(engine, *effect);
    effect->endPass();
    effect->end();
}

}  // namespace

void drawFoliage(const Engine& engine) {
    if (!engine.foliageLoaded || engine.frame.shadowPass) return;
    drawTrees(engine);
    if (engine.grass) engine.grass->drawGrass(engine);
    if (engine.floorGrass) engine.floorGrass->drawFloorGrass(engine);
}

void drawShadowTrees(const Engine& engine, Effect& shadowMap) {
    if (engine.foliageLoaded && engine.forests) engine.forests->drawTrees(engine, shadowMap);
}
