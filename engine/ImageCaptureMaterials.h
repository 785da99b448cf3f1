#pragma once

#include <array>

#include "gfx/FixedFunction.h"

// The fixed-function materials the image captures draw with, in place of the effects.
class MaterialsManager {
public:
    static constexpr int kCount = 100;
    static constexpr int kBlack = 1;       // unlit black: trees on the map
    static constexpr int kHalfGrey = 2;    // half ambient, half emissive: side views under full ambient
    static constexpr int kHalfBright = 3;  // white diffuse, half emissive: world segments on the map

    MaterialsManager();

    // Material 0 and those after 3 keep the device's default material.
    const gfx::Material& material(int index) const { return materials_[static_cast<std::size_t>(index)]; }

private:
    std::array<gfx::Material, kCount> materials_{};
};
