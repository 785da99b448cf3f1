#pragma once

#include "gfx/FixedFunction.h"
#include "math/Vector.h"

// One projectile. The same record serves as a type of the projectiles file (the fields read from the
// file) and as a live projectile (a copy of its type's fields plus where it is and who fired it).
struct Projectile {
    math::Vec3 position;
    math::Vec3 previousPosition;
    math::Vec3 velocity;  // world units per second
    float noiseRadius = 0.0f;
    // A type holds its range; a live projectile holds the square, so the flight test needs no root.
    float range = 0.0f;
    int type = -1;
    bool alive = false;
    float speed = 0.0f;
    math::Vec3 travelled;
    bool firedByPawn = false;
    int shooter = -1;  // the firing pawn; -1 for the player
    float mass = 0.0f;
    float size = 2.0f;
    bool visible = false;
    int trailEffect = -1;
    float trailTimer = 0.0f;
    int hitEffect = -1;
    int hitSound = -1;
    gfx::Material material;
    bool explodes = false;
    float explosionFirst = 0.0f;
    float explosionSecond = 0.0f;

    math::Vec3 impulse() const { return velocity * mass; }
};
