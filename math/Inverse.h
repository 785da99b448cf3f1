#pragma once

#include "math/Matrix.h"

#include <optional>

namespace math {

float matrixDeterminant(const Matrix& a);

// The inverse of a, or nothing when a is singular (its determinant is zero, not finite, or too small
// for its reciprocal to be a float), so a caller cannot use a matrix full of infinities by accident.
// When `determinant` is given it receives the determinant either way.
std::optional<Matrix> matrixInverse(const Matrix& a, float* determinant = nullptr);

} // namespace math
