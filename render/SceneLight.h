#pragma once

#include "math/Vector.h"

struct PawnLook;

// The weapon's muzzle flash as the effects see it: lit or not, and where the muzzle is.
struct WeaponFlash {
    bool lit = false;
    math::Vec3 position;
};

// The player as the lights see it: where it stands, how large it is, and its own light.
struct PlayerLight {
    bool present = false;  // false: no player, which counts as a light switched off
    math::Vec3 position;
    float radius = 0.0f;
    bool lightOn = false;
    float lightRadius = 0.0f;
};

// The "lightPos" of objects and terrain: a lit flash flickers its radius by a uniform amount in
// [flickerFloor, 16) over the player's light radius; an unlit flash with the player's light on gives
// the plain light radius; otherwise (0, 0, 0, 0).
math::Vec4 flashLightPosition(const WeaponFlash& flash, const PlayerLight& player, float flickerFloor);

// The "lightPos" of a pawn: a lit flash lights it, flickering, only when the player's sphere meets
// the pawn's doubled sphere; out of range, the player's own light still reaches it when it is on,
// and otherwise nothing does.
math::Vec4 pawnLightPosition(const WeaponFlash& flash, const PlayerLight& player, const PawnLook& pawn);
