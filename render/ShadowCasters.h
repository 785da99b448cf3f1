#pragma once

#include <array>
#include <functional>

class Effect;

// The kinds of shadow caster, in the order the shadow pass draws them.
enum class ShadowCaster { Trees, WorldObjects, Pawns, PhysicsObjects, Weapon, Count };

// Draw callbacks that the owners of each kind register; each draws its casters with the shadow-map
// effect that the pass has begun, binding every caster with `bindShadowCaster`. An empty slot draws
// nothing.
struct ShadowCasters {
    using Draw = std::function<void(Effect& shadowMap)>;
    std::array<Draw, static_cast<int>(ShadowCaster::Count)> draw;

    void set(ShadowCaster kind, Draw callback) { draw[static_cast<int>(kind)] = std::move(callback); }
    void run(ShadowCaster kind, Effect& shadowMap) const {
        if (const Draw& callback = draw[static_cast<int>(kind)]) callback(shadowMap);
    }
};
