#include "math/Inverse.h"

#include <cmath>

namespace math {

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c); every cofactor of a 4x4 matrix
// is a sum of three products of one entry and one minor, so computing them once keeps the inverse to
// a few dozen multiplications.
struct Minors {
    float s[6];
    float c[6];
};

Minors minorsOf(const Matrix& a) {
    const auto& m = a.m;
    return {{m[0][0] * m[1][1] - m[1][0] * m[0][1], m[0][0] * m[1][2] - m[1][0] * m[0][2],
             m[0][0] * m[1][3] - m[1][0] * m[0][3], m[0][1] * m[1][2] - m[1][1] * m[0][2],
             m[0][1] * m[1][3] - m[1][1] * m[0][3], m[0][2] * m[1][3] - m[1][2] * m[0][3]},
            {m[2][0] * m[3][1] - m[3][0] * m[2][1], m[2][0] * m[3][2] - m[3][0] * m[2][2],
             m[2][0] * m[3][3] - m[3][0] * m[2][3], m[2][1] * m[3][2] - m[3][1] * m[2][2],
             m[2][1] * m[3][3] - m[3][1] * m[2][3], m[2][2] * m[3][3] - m[3][2] * m[2][3]}};
}

float determinantFrom(const Minors& n) {
    const float* s = n.s;
    const float* c = n.c;
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
}

Matrix adjugate(const Matrix& a, const Minors& n) {
    const auto& m = a.m;
    const float* s = n.s;
    const float* c = n.c;
    return {{{m[1][1] * c[5] - m[1][2] * c[4] + m[1][3] * c[3],
              -m[0][1] * c[5] + m[0][2] * c[4] - m[0][3] * c[3],
              m[3][1] * s[5] - m[3][2] * s[4] + m[3][3] * s[3],
              -m[2][1] * s[5] + m[2][2] * s[4] - m[2][3] * s[3]},
             {-m[1][0] * c[5] + m[1][2] * c[2] - m[1][3] * c[1],
              m[0][0] * c[5] - m[0][2] * c[2] + m[0][3] * c[1],
              -m[3][0] * s[5] + m[3][2] * s[2] - m[3][3] * s[1],
              m[2][0] * s[5] - m[2][2] * s[2] + m[2][3] * s[1]},
             {m[1][0] * c[4] - m[1][1] * c[2] + m[1][3] * c[0],
              -m[0][0] * c[4] + m[0][1] * c[2] - m[0][3] * c[0],
              m[3][0] * s[4] - m[3][1] * s[2] + m[3][3] * s[0],
              -m[2][0] * s[4] + m[2][1] * s[2] - m[2][3] * s[0]},
             {-m[1][0] * c[3] + m[1][1] * c[1] - m[1][2] * c[0],
              m[0][0] * c[3] - m[0][1] * c[1] + m[0][2] * c[0],
              -m[3][0] * s[3] + m[3][1] * s[1] - m[3][2] * s[0],
              m[2][0] * s[3] - m[2][1] * s[1] + m[2][2] * s[0]}}};
}

} // namespace

float matrixDeterminant(const Matrix& a) { return determinantFrom(minorsOf(a)); }

std::optional<Matrix> matrixInverse(const Matrix& a, float* determinant) {
    const Minors minors = minorsOf(a);
    const float det = determinantFrom(minors);
    if (determinant != nullptr) *determinant = det;
    const float scale = 1.0f / det;
    // A determinant so small that its reciprocal overflows is as singular as zero in float.
    if (!std::isfinite(det) || !std::isfinite(scale)) return std::nullopt;

    Matrix out = adjugate(a, minors);
    for (auto& row : out.m) {
        for (float& v : row) v *= scale;
    }
    return out;
}

} // namespace math
