/*
 * Splits a matrix by taking the row lengths as scales, dividing them out of the upper 3x3 and
 * reading the fourth row as the translation.
 */
#include "math/Decompose.h"

#include "math/Inverse.h"

namespace math {

namespace {

Vec3 row(const Matrix& a, int r) { return {a.m[r][0], a.m[r][1], a.m[r][2]}; }

} // namespace

std::optional<Decomposition> matrixDecompose(const Matrix& a) {
    Vec3 scale{length(row(a, 0)), length(row(a, 1)), length(row(a, 2))};
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return std::nullopt;
    // For example, scaling(-2, 1, 1) has row lengths 2, 1, 1 and determinant -2, so x becomes -2
    // and row 0 divides back to (1, 0, 0).
    if (matrixDeterminant(a) < 0.0f) scale.x = -scale.x;

    Matrix rotation = matrixIdentity();
    const float rowScale[3] = {scale.x, scale.y, scale.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) rotation.m[r][c] = a.m[r][c] / rowScale[r];
    }
    return Decomposition{scale, quaternionNormalize(quaternionRotationMatrix(rotation)), row(a, 3)};
}

} // namespace math
