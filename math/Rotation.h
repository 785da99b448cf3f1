#pragma once

#include "math/Matrix.h"

// Rotations for row vectors in a left-handed frame, angles in radians. A positive angle about x turns
// y towards z, about y turns z towards x, about z turns x towards y.

namespace math {

Matrix matrixRotationX(float angle);
Matrix matrixRotationY(float angle);
Matrix matrixRotationZ(float angle);

// Rotation about an arbitrary axis through the origin; the axis need not be unit length.
// A zero axis yields the identity.
Matrix matrixRotationAxis(Vec3 axis, float angle);

// Roll about z first, then pitch about x, then yaw about y: RotationZ(roll) * RotationX(pitch) *
// RotationY(yaw).
Matrix matrixRotationYawPitchRoll(float yaw, float pitch, float roll);

} // namespace math
