#pragma once

#include <array>

#include "core/FixedName.h"
#include "math/Vector.h"

// One effect of the particle file, and the same record as a playing instance: the instance copies its
// definition at spawn and then carries its own position, acceleration, timers and animation frame.
struct ParticleDefinition {
    static constexpr int kMaxTextures = 31;
    static constexpr int kDefaultSourceBlend = 5;       // D3DBLEND_SRCALPHA
    static constexpr int kDefaultDestinationBlend = 6;  // D3DBLEND_INVSRCALPHA
    static constexpr std::array<int, kMaxTextures> kNoTextures = [] {
        std::array<int, kMaxTextures> slots{};
        slots.fill(-1);
        return slots;
    }();

    // What the file sets.
    math::Vec3 velocityMin, velocityMax;
    math::Vec3 accelerationMin, accelerationMax;
    float lifetime = 0.0f;  // seconds each particle lives
    math::Vec4 colour;
    math::Vec3 startOffsetMin, startOffsetMax;
    std::array<math::Vec4, 3> colourFades{};
    bool bounce = false;
    math::Vec3 gravity;
    int particleCount = 0;  // emitted at once when the effect starts
    float totalTime = 0.0f;  // seconds the emitter lives; endless when <= 0
    bool endless = true;
    float emitRate = 0.0f;  // particles per second after the first emission; 0 never emits
    float size = 0.0f;
    std::array<int, kMaxTextures> textures = kNoTextures;  // indices into the manager's texture list, -1 none
    int frameCount = 0;  // animated effects only
    float frameDuration = 0.0f;
    bool blendTwo = false;
    float radius = 0.0f;  // of the sphere tested against the view
    int sourceBlend = kDefaultSourceBlend;
    int destinationBlend = kDefaultDestinationBlend;
    bool zWrite = false;
    bool grows = false;
    float grow = 0.0f;  // growth per second, and the size it stops at
    FixedName<44> name;
    int index = 0;  // definition index; the row for an instance

    // What a playing instance adds.
    math::Vec3 position;
    math::Vec3 acceleration;  // chosen between the minimum and maximum at spawn
    int frame = 0;
    float frameTimer = 0.0f;
    float emitterTimer = 0.0f;
    float emitAccumulator = 0.0f;
    bool active = false;

    bool animated() const { return frameCount > 0; }
};
