#pragma once

#include "math/Vector.h"

#include <optional>

// Planes as (a, b, c, d): the points p with a*x + b*y + c*z + d = 0. With a unit normal (a, b, c),
// planeDotCoord is the signed distance of a point, positive on the side the normal points to.

namespace math {

struct Plane {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    constexpr Vec3 normal() const { return {a, b, c}; }
};

constexpr bool operator==(const Plane& p, const Plane& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d;
}

// The plane through `point` with normal `normal`, taken as given (not normalised).
constexpr Plane planeFromPointNormal(Vec3 point, Vec3 normal) {
    return {normal.x, normal.y, normal.z, -dot(point, normal)};
}

// The plane through three points with a unit normal along cross(p2 - p1, p3 - p1). In the left-handed
// frame the normal points to the side from which p1, p2, p3 appear clockwise, so a front-facing
// triangle's plane faces its viewer. Collinear points give the zero plane normal (0, 0, 0).
Plane planeFromPoints(Vec3 p1, Vec3 p2, Vec3 p3);

// Scales the plane so its normal has unit length; a plane with a zero normal stays as it is.
Plane planeNormalize(const Plane& p);

constexpr float planeDotCoord(const Plane& p, Vec3 v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }
constexpr float planeDotNormal(const Plane& p, Vec3 v) { return p.a * v.x + p.b * v.y + p.c * v.z; }
constexpr float planeDot(const Plane& p, Vec4 v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d * v.w; }

// Where the infinite line through p1 and p2 meets the plane; nothing when the line is parallel to
// it (including a line lying in the plane) or p1 equals p2. The point may lie outside the segment.
std::optional<Vec3> planeIntersectLine(const Plane& p, Vec3 p1, Vec3 p2);

} // namespace math
