/*
 * Gives tests tolerance comparisons for matrices and vectors that return gtest assertion results,
 * so a failed check says where it missed and by how much. Each helper subtracts expected from
 * actual and accepts a component when the difference lies within plus or minus the tolerance,
 * which defaults to 1e-5.
 */
#pragma once

#include "math/Matrix.h"

#include <gtest/gtest.h>

// Element-wise comparisons with a tolerance, reporting the first element that differs.

namespace mathtest {

inline ::testing::AssertionResult matricesNear(const math::Matrix& actual, const math::Matrix& expected,
                                               float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const float diff = actual.m[r][c] - expected.m[r][c];
            // Written as a negated in-range test so that a NaN difference, which fails both
            // comparisons, counts as a mismatch instead of passing; the first failing element,
            // scanned row by row, ends the check.
            if (!(diff <= tolerance && diff >= -tolerance)) {
                return ::testing::AssertionFailure() << "m[" << r << "][" << c << "] is " << actual.m[r][c]
                                                     << ", expected " << expected.m[r][c];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The failure message prints both whole vectors, not the component that missed; a NaN component
// fails the combined test and falls through to that failure.
inline ::testing::AssertionResult vectorsNear(math::Vec3 actual, math::Vec3 expected, float tolerance = 1e-5f) {
    const math::Vec3 d = actual - expected;
    if (d.x <= tolerance && d.x >= -tolerance && d.y <= tolerance && d.y >= -tolerance && d.z <= tolerance &&
        d.z >= -tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << "), expected (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
}

inline ::testing::AssertionResult vectorsNear(math::Vec4 actual, math::Vec4 expected, float tolerance = 1e-5f) {
    const math::Vec4 d = actual - expected;
    // Copying the four differences into an array lets one loop give each the same NaN-rejecting
    // range check.
    const float parts[4] = {d.x, d.y, d.z, d.w};
    for (const float p : parts) {
        if (!(p <= tolerance && p >= -tolerance)) {
            return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                                 << actual.w << "), expected (" << expected.x << ", "
                                                 << expected.y << ", " << expected.z << ", " << expected.w << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace mathtest
