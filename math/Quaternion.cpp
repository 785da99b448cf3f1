#include "math/Quaternion.h"

#include <cmath>

namespace math {

namespace {

Quaternion scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quaternion sum(const Quaternion& p, const Quaternion& q) { return {p.x + q.x, p.y + q.y, p.z + q.z, p.w + q.w}; }

// Below this angle between two rotations the sine in slerp loses its precision.
constexpr float nearlyParallelCosine = 0.9999f;

} // namespace

Quaternion quaternionNormalize(const Quaternion& q) {
    const Vec4 unit = normalize(Vec4{q.x, q.y, q.z, q.w});
    if (unit == Vec4{}) return Quaternion{};
    return {unit.x, unit.y, unit.z, unit.w};
}

Quaternion quaternionRotationAxis(Vec3 axis, float angle) {
    const Vec3 u = normalize(axis);
    if (u == Vec3{}) return Quaternion{};
    const float s = std::sin(angle * 0.5f);
    return {u.x * s, u.y * s, u.z * s, std::cos(angle * 0.5f)};
}

Quaternion quaternionRotationYawPitchRoll(float yaw, float pitch, float roll) {
    const float sy = std::sin(yaw * 0.5f), cy = std::cos(yaw * 0.5f);
    const float sp = std::sin(pitch * 0.5f), cp = std::cos(pitch * 0.5f);
    const float sr = std::sin(roll * 0.5f), cr = std::cos(roll * 0.5f);
    return {cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
            cy * cp * cr + sy * sp * sr};
}

Quaternion quaternionRotationMatrix(const Matrix& a) {
    const auto& m = a.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    // Take the square root of the largest of the four candidates so the divisor stays well away from 0.
    if (trace > 0.0f) {
        const float s = 2.0f * std::sqrt(1.0f + trace);
        return {(m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, 0.25f * s};
    }
    if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
        const float s = 2.0f * std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]);
        return {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] - m[2][1]) / s};
    }
    if (m[1][1] >= m[2][2]) {
        const float s = 2.0f * std::sqrt(1.0f - m[0][0] + m[1][1] - m[2][2]);
        return {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[2][0] - m[0][2]) / s};
    }
    const float s = 2.0f * std::sqrt(1.0f - m[0][0] - m[1][1] + m[2][2]);
    return {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[0][1] - m[1][0]) / s};
}

Quaternion quaternionSlerp(const Quaternion& p, const Quaternion& q, float t) {
    float cosine = quaternionDot(p, q);
    // q and -q are the same rotation; pick the one on p's side so the path is the shorter arc.
    const float side = cosine < 0.0f ? -1.0f : 1.0f;
    cosine *= side;

    float fromWeight = 1.0f - t;
    float toWeight = t;
    if (cosine < nearlyParallelCosine) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        fromWeight = std::sin((1.0f - t) * angle) / sine;
        toWeight = std::sin(t * angle) / sine;
    }
    return sum(scaled(p, fromWeight), scaled(q, toWeight * side));
}

} // namespace math
