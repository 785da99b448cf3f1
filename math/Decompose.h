#pragma once

#include "math/Quaternion.h"

#include <optional>

namespace math {

struct Decomposition {
    Vec3 scale;
    Quaternion rotation;
    Vec3 translation;
};

// Splits an affine matrix built as Scaling * Rotation * Translation back into its parts. A mirrored
// matrix (negative determinant) comes back with a negative x scale. Nothing when a scale is zero,
// since no rotation can be recovered then. Shear and projection are not represented.
std::optional<Decomposition> matrixDecompose(const Matrix& m);

} // namespace math
