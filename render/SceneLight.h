#pragma once

#include "math/Vector.h"

class Engine;
class Player;
struct PawnLook;

// The weapon's muzzle flash as the effects see it: lit or not, and where the muzzle is.
struct WeaponFlash {
    bool lit = false;
    math::Vec3 position;
};

// The flash of the weapon in hand; without weapons, unlit at the origin.
WeaponFlash currentWeaponFlash(const Engine& engine);

// The "lightPos" of objects and terrain: a lit flash flickers its radius by a uniform amount in
// [flickerFloor, 16) over the player's light radius; an unlit flash with the player's light on gives
// the plain light radius; otherwise (0, 0, 0, 0). A missing player counts as a light switched off.
math::Vec4 flashLightPosition(const WeaponFlash& flash, const Player* player, float flickerFloor);

// The "lightPos" of a pawn: a lit flash lights it, flickering, only when the player's sphere meets
// the pawn's doubled sphere; out of range, the player's own light still reaches it when it is on,
// and otherwise nothing does.
math::Vec4 pawnLightPosition(const WeaponFlash& flash, const Player* player, const PawnLook& pawn);
