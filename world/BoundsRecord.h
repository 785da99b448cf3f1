#pragma once

#include <array>

#include "math/Matrix.h"
#include "math/Vector.h"

// A model's box and sphere in its own space, and the same points carried into the world by a
// placement: the record that world segments and groups keep for culling and collision gathering.
// The world box is the two local box points transformed, not re-sorted, so it is the true world
// minimum and maximum only while the placement leaves the axes in place.
struct BoundsRecord {
    math::Vec3 localMin, localMax;
    math::Vec3 localCentre;
    float radius = 0.0f;
    std::array<math::Vec3, 8> localCorners{};

    math::Vec3 worldMin, worldMax;
    math::Vec3 worldCentre;
    std::array<math::Vec3, 8> worldCorners{};

    // Box, corners and sphere in local space; the world points are left for `update`.
    static BoundsRecord fromBox(math::Vec3 boxMin, math::Vec3 boxMax, math::Vec3 centre, float radius);

    void update(const math::Matrix& world);

    // The eight corners of a box in the order every bounds record keeps (see Frustum.h).
    static std::array<math::Vec3, 8> cornersOf(math::Vec3 boxMin, math::Vec3 boxMax);
};
