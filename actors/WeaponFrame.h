#pragma once

class Effect;
class Engine;

// The game frame's calls into the weapons and projectiles.

// Update step, after the player: the weapon in hand, then every live projectile.
void updateWeaponsAndProjectiles(Engine& engine);

// World render, first: the depth of the weapon in hand when `renderWeapon` is set, so that what it
// covers is not shaded.
void drawWeaponDepth(Engine& engine);

// World render, after the pawns: the projectiles, then the weapon in hand when `renderWeapon` is set.
void drawProjectilesAndWeapon(Engine& engine);

// World render, after the particles: the screen centre into the weapon's scope.
void copyWeaponScope(Engine& engine);

// Shadow pass (the toon depth map only): the weapon in hand with the shadow-map effect already begun.
void drawShadowWeapon(Engine& engine, Effect& shadowMap);
