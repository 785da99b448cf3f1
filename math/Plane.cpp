/*
 * Builds planes from points and normalises planes or intersects them with lines, using the dot
 * helpers from the header.
 */
#include "math/Plane.h"

namespace math {

Plane planeFromPoints(Vec3 p1, Vec3 p2, Vec3 p3) {
    return planeFromPointNormal(p1, normalize(cross(p2 - p1, p3 - p1)));
}

Plane planeNormalize(const Plane& p) {
    const float len = length(p.normal());
    if (len == 0.0f) return p;
    return {p.a / len, p.b / len, p.c / len, p.d / len};
}

std::optional<Vec3> planeIntersectLine(const Plane& p, Vec3 p1, Vec3 p2) {
    const Vec3 direction = p2 - p1;
    const float approach = planeDotNormal(p, direction);
    if (approach == 0.0f) return std::nullopt;
    // Solves planeDotCoord(p, p1 + direction * t) = 0 for t = -planeDotCoord(p, p1) / approach.
    return p1 - direction * (planeDotCoord(p, p1) / approach);
}

} // namespace math
