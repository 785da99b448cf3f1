#include "core/Frustum.h"

#include <cmath>

using math::Vec3;

namespace {

// Column 4 of the matrix plus `sign` times column `k`: clip-space w ± x, y or z as a plane.
math::Plane clipPlane(const math::Matrix& m, int k, float sign) {
    return math::planeNormalize({m.m[0][3] + sign * m.m[0][k], m.m[1][3] + sign * m.m[1][k],
                                 m.m[2][3] + sign * m.m[2][k], m.m[3][3] + sign * m.m[3][k]});
}

bool isZero(Vec3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// The world axis that lies furthest from `v`, so its cross product with `v` is well defined.
Vec3 leastAlignedAxis(Vec3 v) {
    const float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    if (ax <= ay && ax <= az) return {1, 0, 0};
    if (ay <= az) return {0, 1, 0};
    return {0, 0, 1};
}

// A box squashed flat (a floor slab, a level terrain) has faces with no area, whose planes built
// from three corners would have no normal and reject nothing. Such a face takes the direction of
// its own edge instead, and a box collapsed further takes any directions that complete the frame.
void completeFaceNormals(std::array<Vec3, 3>& normals, const std::array<Vec3, 3>& edges) {
    for (int i = 0; i < 3; ++i) {
        if (isZero(normals[i])) normals[i] = math::normalize(edges[i]);
    }
    for (int i = 0; i < 3; ++i) {
        if (!isZero(normals[i])) continue;
        const Vec3 a = normals[(i + 1) % 3], b = normals[(i + 2) % 3];
        normals[i] = math::normalize(math::cross(a, b));
        if (!isZero(normals[i])) continue;
        const Vec3 known = isZero(a) ? b : a;
        normals[i] = isZero(known) ? Vec3{1, 0, 0} : math::normalize(math::cross(known, leastAlignedAxis(known)));
    }
}

}  // namespace

FrustumPlanes frustumPlanesFrom(const math::Matrix& viewProjection) {
    FrustumPlanes planes;
    planes[kRightPlane] = clipPlane(viewProjection, 0, -1.0f);
    planes[kLeftPlane] = clipPlane(viewProjection, 0, 1.0f);
    planes[kTopPlane] = clipPlane(viewProjection, 1, -1.0f);
    planes[kBottomPlane] = clipPlane(viewProjection, 1, 1.0f);
    planes[kFarPlane] = clipPlane(viewProjection, 2, -1.0f);
    return planes;
}

bool boxInFrustum(const FrustumPlanes& planes, Vec3 lo, Vec3 hi) {
    const Vec3 corners[8] = {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z},
                             {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}};
    for (const math::Plane& plane : planes) {
        bool allBehind = true;
        for (const Vec3& corner : corners) {
            if (math::planeDotCoord(plane, corner) >= 0.0f) {
                allBehind = false;
                break;
            }
        }
        if (allBehind) return false;
    }
    return true;
}

bool sphereInFrustum(const FrustumPlanes& planes, Vec3 centre, float radius) {
    for (const math::Plane& plane : planes) {
        if (math::planeDotCoord(plane, centre) < -radius) return false;
    }
    return true;
}

bool spheresOverlap(Vec3 centreA, float radiusA, Vec3 centreB, float radiusB) {
    const float reach = radiusA + radiusB;
    return reach * reach >= math::lengthSq(centreA - centreB);
}

// Each pair of opposite faces shares one normal: the low face passes through the first corner and
// faces along it, the high face passes through the last corner and faces against it, so the pair
// stays correct for mirrored and for flat boxes alike.
bool sphereHitsBox(Vec3 centre, float radius, const BoxCorners& corners) {
    const Vec3 origin = corners[0];
    const Vec3 far = corners[7];
    const std::array<Vec3, 3> edges = {corners[2] - origin, corners[4] - origin, corners[1] - origin};
    std::array<Vec3, 3> normals;
    for (int i = 0; i < 3; ++i) normals[i] = math::normalize(math::cross(edges[(i + 1) % 3], edges[(i + 2) % 3]));
    completeFaceNormals(normals, edges);
    for (int i = 0; i < 3; ++i) {
        const Vec3 inward = math::dot(normals[i], edges[i]) < 0.0f ? -normals[i] : normals[i];
        if (math::dot(centre - origin, inward) < -radius) return false;
        if (math::dot(far - centre, inward) < -radius) return false;
    }
    return true;
}
