#pragma once

#include "math/Matrix.h"
#include "math/Vector.h"
#include "world/BoundsRecord.h"

// A movable crate or barrel of the level's physics file: its model's bounds carried by the transform
// the simulation last reported.
struct PhysicsObject {
    BoundsRecord bounds;
    int model = -1;
    int hitEffect = -1;  // particle effect spawned where a projectile hits it
    int hitSound = -1;   // sound played there
    math::Vec3 boxSize;  // the collision box: the model's local box
    float mass = 0.0f;
    math::Matrix world = math::matrixIdentity();
};

// A blast that shoves every object it touches, every frame, for one second.
struct Explosion {
    math::Vec3 position;
    float radius = 0.0f;
    float force = 0.0f;
    float elapsed = 0.0f;
    bool inUse = false;
};
