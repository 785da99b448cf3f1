#pragma once

#include <array>

#include "math/Vector.h"

// A box and sphere around one bone's part of the mesh, kept in the bind pose and where the bone has
// carried it since the last update. Corners run (min.x, min.y, min.z), (min.x, min.y, max.z),
// (max.x, min.y, min.z), (max.x, min.y, max.z), then the same four with max.y.
struct BoneVolume {
    bool used = false;  // false for a bone that weighs no vertex: hit tests pass it by
    math::Vec3 bindMin;
    math::Vec3 bindMax;
    math::Vec3 bindCentre;
    float radius = 0.0f;
    std::array<math::Vec3, 8> bindCorners{};

    math::Vec3 min;
    math::Vec3 max;
    math::Vec3 centre;
    std::array<math::Vec3, 8> corners{};
};
