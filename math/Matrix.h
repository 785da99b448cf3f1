#pragma once

#include "math/Vector.h"

// 4x4 matrices in Direct3D order: stored row by row, points are row vectors multiplied on the left
// (p' = p * M), so a chain of transforms reads in the order it is applied: world * view * projection.
// The translation sits in the fourth row. Stored this way a matrix uploads to GL as it is, without
// transposing, and GLSL then applies it as M * v.

namespace math {

struct Matrix {
    float m[4][4] = {};

    constexpr float* data() { return &m[0][0]; }
    constexpr const float* data() const { return &m[0][0]; }
};

constexpr Matrix matrixIdentity() {
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

// a * b: apply a first, then b.
constexpr Matrix matrixMultiply(const Matrix& a, const Matrix& b) {
    Matrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] +
                          a.m[r][3] * b.m[3][c];
        }
    }
    return out;
}

constexpr Matrix operator*(const Matrix& a, const Matrix& b) { return matrixMultiply(a, b); }

constexpr bool operator==(const Matrix& a, const Matrix& b) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (a.m[r][c] != b.m[r][c]) return false;
        }
    }
    return true;
}

constexpr Matrix matrixTranspose(const Matrix& a) {
    Matrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) out.m[r][c] = a.m[c][r];
    }
    return out;
}

constexpr Matrix matrixTranslation(float x, float y, float z) {
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
}

constexpr Matrix matrixTranslation(Vec3 t) { return matrixTranslation(t.x, t.y, t.z); }

constexpr Matrix matrixScaling(float x, float y, float z) {
    return {{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1}}};
}

constexpr Matrix matrixScaling(Vec3 s) { return matrixScaling(s.x, s.y, s.z); }

} // namespace math
