#pragma once

#include "math/Matrix.h"

// Rotation quaternions (x, y, z, w) with w the scalar part. They follow the same conventions as the
// rotation matrices: the rotation about a unit axis u by an angle a is (u * sin(a/2), cos(a/2)) and
// turns vectors the way matrixRotationAxis(u, a) does, and products read in the order applied.

namespace math {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

constexpr bool operator==(const Quaternion& p, const Quaternion& q) {
    return p.x == q.x && p.y == q.y && p.z == q.z && p.w == q.w;
}

constexpr float quaternionDot(const Quaternion& p, const Quaternion& q) {
    return p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
}

// The rotation p followed by the rotation q, as matrixRotationQuaternion(p) * matrixRotationQuaternion(q).
constexpr Quaternion quaternionMultiply(const Quaternion& p, const Quaternion& q) {
    return {q.w * p.x + q.x * p.w + q.y * p.z - q.z * p.y, q.w * p.y - q.x * p.z + q.y * p.w + q.z * p.x,
            q.w * p.z + q.x * p.y - q.y * p.x + q.z * p.w, q.w * p.w - q.x * p.x - q.y * p.y - q.z * p.z};
}

// Scales to unit length; the zero quaternion becomes the identity rotation.
Quaternion quaternionNormalize(const Quaternion& q);

// A zero axis gives the identity rotation.
Quaternion quaternionRotationAxis(Vec3 axis, float angle);

// The rotation of matrixRotationYawPitchRoll: roll about z, then pitch about x, then yaw about y.
Quaternion quaternionRotationYawPitchRoll(float yaw, float pitch, float roll);

// The rotation held in the upper 3x3 of a pure rotation matrix (no scale; see matrixDecompose).
Quaternion quaternionRotationMatrix(const Matrix& m);

// Spherical interpolation from p (t = 0) to q (t = 1) along the shorter arc, at constant angular
// speed. Nearly equal rotations fall back to a linear blend, which is exact enough there and avoids
// dividing by a vanishing sine.
Quaternion quaternionSlerp(const Quaternion& p, const Quaternion& q, float t);

// The rotation matrix of a unit quaternion.
constexpr Matrix matrixRotationQuaternion(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy), 0},
             {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx), 0},
             {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0},
             {0, 0, 0, 1}}};
}

} // namespace math
