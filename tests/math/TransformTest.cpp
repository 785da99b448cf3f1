/*
 * Checks how points, directions and 4-vectors pass through matrices that hold translation in their
 * last row.
 */
#include "math/Rotation.h"
#include "math/Transform.h"

#include "Near.h"

#include <numbers>

namespace {

using math::Matrix;
using math::Vec3;
using math::Vec4;
using mathtest::vectorsNear;

// Quarter turn about y, doubled in size, moved to (10, 20, 30).
Matrix placement() {
    // Row-vector order: the doubling acts first, then the quarter turn about y, then the move.
    return math::matrixScaling(2, 2, 2) * math::matrixRotationY(std::numbers::pi_v<float> / 2) *
           math::matrixTranslation(10, 20, 30);
}

TEST(Transform, PointsAndNormalsThroughAPlacement) {
    struct Case {
        Vec3 in;
        Vec3 point;
        Vec3 normal;
    };
    // (0, 0, 1) doubles to (0, 0, 2), the quarter turn takes it to (2, 0, 0) and the move gives
    // (12, 20, 30); as a normal it skips the move and stays (2, 0, 0).
    const Case cases[] = {
        {{0, 0, 0}, {10, 20, 30}, {0, 0, 0}},
        {{0, 0, 1}, {12, 20, 30}, {2, 0, 0}},
        {{1, 0, 0}, {10, 20, 28}, {0, 0, -2}},
        {{0, 3, 0}, {10, 26, 30}, {0, 6, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(vectorsNear(math::vec3TransformCoord(c.in, placement()), c.point));
        EXPECT_TRUE(vectorsNear(math::vec3TransformNormal(c.in, placement()), c.normal));
    }
}

TEST(Transform, CoordDividesByW) {
    Matrix m = math::matrixIdentity();
    m.m[3][3] = 4;  // w = 4 for every point
    m.m[0][3] = 1;  // plus x
    // (4, 8, 12) gets w = 4 * 4 + 4 * 1 = 8 from its w and x, and dividing by it gives (0.5, 1,
    // 1.5).
    EXPECT_TRUE(vectorsNear(math::vec3TransformCoord({4, 8, 12}, m), {0.5f, 1, 1.5f}));
    EXPECT_TRUE(vectorsNear(math::vec3Transform({4, 8, 12}, m), Vec4{4, 8, 12, 8}));
}

TEST(Transform, Vec4UsesAllFourComponents) {
    const Matrix m{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
    constexpr Matrix translation = math::matrixTranslation(1, 2, 3);
    // Row vector times matrix: 1 * row 0 - row 2 + 2 * row 3, so x is 1 - 9 + 26 = 18.
    EXPECT_TRUE(vectorsNear(math::vec4Transform({1, 0, -1, 2}, m), Vec4{18, 20, 22, 24}));
    // w = 0 is a direction and ignores translation; w = 1 is a point.
    static_assert(math::vec4Transform({5, 5, 5, 0}, translation) == Vec4{5, 5, 5, 0});
    static_assert(math::vec4Transform({5, 5, 5, 1}, translation) == Vec4{6, 7, 8, 1});
}

} // namespace
