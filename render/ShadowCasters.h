#pragma once

#include <array>
#include <functional>

#include "render/ShadowReuse.h"

class Effect;

// The kinds of shadow caster, in the order the shadow pass draws them.
enum class ShadowCaster { Trees, WorldObjects, Pawns, PhysicsObjects, Weapon, Count };

// Draw callbacks that the owners of each kind register; each draws its casters with the shadow-map
// effect that the pass has begun, binding every caster with `bindShadowCaster`. An empty slot draws
// nothing. Beside each, a description adds to the frame's fingerprint whatever of its casters can
// change their shadow from one frame to the next (placement, pose, which of them are drawn), so the
// pass can keep the shadows of a frame in which none of it changed. A kind that draws without a
// description is taken to change every frame.
struct ShadowCasters {
    static constexpr int kKinds = static_cast<int>(ShadowCaster::Count);
    using Draw = std::function<void(Effect& shadowMap)>;
    using Describe = std::function<void(ShadowFingerprint&)>;
    std::array<Draw, kKinds> draw;
    std::array<Describe, kKinds> describe;

    void set(ShadowCaster kind, Draw callback, Describe description = {}) {
        draw[static_cast<int>(kind)] = std::move(callback);
        describe[static_cast<int>(kind)] = std::move(description);
    }
    void run(ShadowCaster kind, Effect& shadowMap) const {
        if (const Draw& callback = draw[static_cast<int>(kind)]) callback(shadowMap);
    }
    // False when some kind draws without a description, so the frame's shadows cannot be kept.
    bool describeAll(ShadowFingerprint& fingerprint) const {
        for (int kind = 0; kind < kKinds; ++kind) {
            if (!draw[kind]) continue;
            if (!describe[kind]) return false;
            describe[kind](fingerprint);
        }
        return true;
    }
};
