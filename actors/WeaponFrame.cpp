/*
 * Frame hooks that pass the engine to the weapons and projectiles managers; each hook does nothing
 * while its manager is absent.
 */
#include "actors/WeaponFrame.h"

#include "actors/ProjectileManager.h"
#include "actors/WeaponsManager.h"
#include "engine/Engine.h"

void updateWeaponsAndProjectiles(Engine& engine) {
    // The weapons get the smoothed frame time as a float, while the projectiles read it from the
    // engine themselves.
    if (engine.weapons) engine.weapons->update(static_cast<float>(engine.smoothedFrameTime));
    if (engine.projectiles) engine.projectiles->update(engine);
}

void drawWeaponDepth(Engine& engine) {
    if (engine.frame.shadowPass) return;
    if (engine.weapons && engine.renderWeapon) engine.weapons->drawDepth(engine);
}

void drawProjectilesAndWeapon(Engine& engine) {
    if (engine.frame.shadowPass) return;
    if (engine.projectiles) engine.projectiles->draw(engine);
    if (engine.weapons && engine.renderWeapon) engine.weapons->draw(engine);
}

void copyWeaponScope(Engine& engine) {
    if (engine.weapons) engine.weapons->copyScope(engine);
}

void drawShadowWeapon(Engine& engine, Effect& shadowMap) {
    if (engine.weapons) engine.weapons->drawShadowCaster(engine, shadowMap);
}
