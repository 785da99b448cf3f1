#pragma once

#include "math/Matrix.h"

// Applying a matrix to vectors, row-vector style (v * M).

namespace math {

// The full four-component product.
constexpr Vec4 vec4Transform(Vec4 v, const Matrix& a) {
    const auto& m = a.m;
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + v.w * m[3][0],
            v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + v.w * m[3][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + v.w * m[3][2],
            v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + v.w * m[3][3]};
}

// The point (x, y, z, 1), without the divide: a projected point in clip space.
constexpr Vec4 vec3Transform(Vec3 p, const Matrix& a) { return vec4Transform({p.x, p.y, p.z, 1.0f}, a); }

// The point (x, y, z, 1), divided by the resulting w. A point on the eye plane of a projection
// (w = 0) has no finite image and comes back as infinities.
constexpr Vec3 vec3TransformCoord(Vec3 p, const Matrix& a) {
    const Vec4 h = vec3Transform(p, a);
    return Vec3{h.x, h.y, h.z} / h.w;
}

// The direction (x, y, z, 0): rotation and scale apply, translation does not. To carry a surface
// normal through a non-uniform scale, pass the inverse transpose of the matrix.
constexpr Vec3 vec3TransformNormal(Vec3 n, const Matrix& a) {
    const auto& m = a.m;
    return {n.x * m[0][0] + n.y * m[1][0] + n.z * m[2][0], n.x * m[0][1] + n.y * m[1][1] + n.z * m[2][1],
            n.x * m[0][2] + n.y * m[1][2] + n.z * m[2][2]};
}

} // namespace math
