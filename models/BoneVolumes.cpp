/*
 * Builds and moves the per-bone hit volumes. boneVolumeAround fits a box and a sphere to a bone's
 * bind-pose points, and placeBoneVolume carries those bind values through a matrix at each update.
 */
#include "models/BoneVolumes.h"

#include <algorithm>
#include <cmath>

#include "math/Transform.h"

namespace {

math::Vec3 componentMin(math::Vec3 a, math::Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
math::Vec3 componentMax(math::Vec3 a, math::Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace

std::array<math::Vec3, 8> boxCorners(math::Vec3 min, math::Vec3 max) {
    return {{{min.x, min.y, min.z},
             {min.x, min.y, max.z},
             {max.x, min.y, min.z},
             {max.x, min.y, max.z},
             {min.x, max.y, min.z},
             {min.x, max.y, max.z},
             {max.x, max.y, min.z},
             {max.x, max.y, max.z}}};
}

// The sphere is centred on the points' average and reaches the farthest of them.
BoneVolume boneVolumeAround(const std::vector<math::Vec3>& points) {
    // For example, points (0,0,0) and (2,0,0) give min (0,0,0), max (2,0,0), centre (1,0,0) and
    // radius 1.
    BoneVolume volume;
    if (points.empty()) return volume;
    volume.used = true;
    // Seeding from the first point instead of zero keeps the box from reaching the origin when no
    // point does.
    volume.bindMin = volume.bindMax = points.front();
    math::Vec3 sum;
    for (const math::Vec3 p : points) {
        volume.bindMin = componentMin(volume.bindMin, p);
        volume.bindMax = componentMax(volume.bindMax, p);
        sum += p;
    }
    volume.bindCentre = sum / static_cast<float>(points.size());
    float radiusSq = 0.0f;
    for (const math::Vec3 p : points) radiusSq = std::max(radiusSq, math::lengthSq(p - volume.bindCentre));
    volume.radius = std::sqrt(radiusSq);
    volume.bindCorners = boxCorners(volume.bindMin, volume.bindMax);
    // The current values start equal to the bind values, so a volume is usable before its first
    // placement.
    volume.min = volume.bindMin;
    volume.max = volume.bindMax;
    volume.centre = volume.bindCentre;
    volume.corners = volume.bindCorners;
    return volume;
}

void placeBoneVolume(BoneVolume& volume, const math::Matrix& transform) {
    // min and max are the two bind extremes carried by the transform, not a new box fitted to the
    // moved corners, and the radius keeps its bind value.
    volume.min = math::vec3TransformCoord(volume.bindMin, transform);
    volume.max = math::vec3TransformCoord(volume.bindMax, transform);
    volume.centre = math::vec3TransformCoord(volume.bindCentre, transform);
    for (std::size_t c = 0; c < volume.corners.size(); ++c) {
        volume.corners[c] = math::vec3TransformCoord(volume.bindCorners[c], transform);
    }
}
