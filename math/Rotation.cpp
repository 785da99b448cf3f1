/*
 * Builds rotation matrices for row vectors; for example (1, 0, 0) times matrixRotationZ(90
 * degrees) is row 0, (0, 1, 0), so x turns towards y.
 */
#include "math/Rotation.h"

#include <cmath>

namespace math {

Matrix matrixRotationX(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

Matrix matrixRotationY(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

Matrix matrixRotationZ(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

Matrix matrixRotationAxis(Vec3 axis, float angle) {
    // Normalising a zero axis gives zero, which would leave only cos on the diagonal, a scale
    // rather than a rotation.
    if (lengthSq(axis) == 0.0f) return matrixIdentity();
    const Vec3 u = normalize(axis);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    // Axis-angle formula for row vectors; with u = (0, 0, 1) the first two rows reduce to (c, s,
    // 0) and (-s, c, 0), as in matrixRotationZ.
    return {{{t * u.x * u.x + c, t * u.x * u.y + s * u.z, t * u.x * u.z - s * u.y, 0},
             {t * u.x * u.y - s * u.z, t * u.y * u.y + c, t * u.y * u.z + s * u.x, 0},
             {t * u.x * u.z + s * u.y, t * u.y * u.z - s * u.x, t * u.z * u.z + c, 0},
             {0, 0, 0, 1}}};
}

Matrix matrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
    // A row vector meets the leftmost factor first, so roll applies first and yaw last.
    return matrixRotationZ(roll) * matrixRotationX(pitch) * matrixRotationY(yaw);
}

} // namespace math
