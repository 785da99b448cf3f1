/*
 * Checks the vector operations: cross and dot products, lengths, normalising, interpolation and
 * the compound operators, some of them at compile time.
 */
#include "math/Vector.h"

#include "Near.h"

#include <cmath>

namespace {

using math::Vec2;
using math::Vec3;
using math::Vec4;
using mathtest::vectorsNear;

TEST(Vector, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(math::cross(Vec3{1, 0, 0}, Vec3{0, 1, 0}), (Vec3{0, 0, 1}));
    EXPECT_EQ(math::cross(Vec3{0, 1, 0}, Vec3{0, 0, 1}), (Vec3{1, 0, 0}));
    EXPECT_EQ(math::cross(Vec3{0, 0, 1}, Vec3{1, 0, 0}), (Vec3{0, 1, 0}));
    // Worked out as (3 * 7 - 4 * 6, 4 * 5 - 2 * 7, 2 * 6 - 3 * 5) = (-3, 6, -3).
    EXPECT_EQ(math::cross(Vec3{2, 3, 4}, Vec3{5, 6, 7}), (Vec3{-3, 6, -3}));
}

TEST(Vector, DotAndLength) {
    EXPECT_FLOAT_EQ(math::dot(Vec3{1, 2, 3}, Vec3{4, -5, 6}), 12.0f);
    EXPECT_FLOAT_EQ(math::length(Vec3{2, 3, 6}), 7.0f);
    EXPECT_FLOAT_EQ(math::length(Vec2{3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(math::length(Vec4{1, 1, 1, 1}), 2.0f);
    EXPECT_FLOAT_EQ(math::lengthSq(Vec3{2, 3, 6}), 49.0f);
}

TEST(Vector, NormalizeGivesUnitLengthInTheSameDirection) {
    // The last two have squares that overflow to infinity or underflow to zero in float, so a
    // plain sum of squares would fail them.
    const Vec3 cases[] = {{3, 0, 0}, {0, -0.001f, 0}, {1, 2, 2}, {-4, 3, 12},
                          // squares beyond float range, both ways
                          {1e20f, 1e20f, 0}, {3e-25f, 0, -4e-25f}};
    for (const Vec3 v : cases) {
        const Vec3 n = math::normalize(v);
        EXPECT_NEAR(math::length(n), 1.0f, 1e-6f) << v.x << ", " << v.y << ", " << v.z;
        // n · v equal to |v| means n points along v, not against or across it; the bound grows
        // with |v| so huge inputs get a fair tolerance.
        EXPECT_NEAR(math::dot(n, v), math::length(v), 1e-5f * math::length(v));
    }
    EXPECT_TRUE(vectorsNear(math::normalize(Vec3{1, 2, 2}), Vec3{1.0f / 3, 2.0f / 3, 2.0f / 3}));
    EXPECT_TRUE(vectorsNear(math::normalize(Vec3{3e-25f, 0, -4e-25f}), Vec3{0.6f, 0, -0.8f}));
    EXPECT_FLOAT_EQ(math::length(Vec3{3e30f, 4e30f, 0}), 5e30f);
    EXPECT_FLOAT_EQ(math::length(Vec2{3e-30f, 4e-30f}), 5e-30f);
}

TEST(Vector, NormalizingZeroOrNonFiniteGivesZeroNotNaN) {
    EXPECT_EQ(math::normalize(Vec3{}), Vec3{});
    EXPECT_EQ(math::normalize(Vec2{}), Vec2{});
    EXPECT_EQ(math::normalize(Vec4{}), Vec4{});
    // Infinity and NaN have no usable length, so they map to zero like the zero vector.
    EXPECT_EQ(math::normalize(Vec3{INFINITY, 0, 0}), Vec3{});
    EXPECT_EQ(math::normalize(Vec3{NAN, 1, 0}), Vec3{});
}

TEST(Vector, LerpHitsBothEndsAndExtrapolates) {
    const Vec3 a{1, 2, 3};
    const Vec3 b{5, -2, 3};
    EXPECT_EQ(math::lerp(a, b, 0.0f), a);
    EXPECT_EQ(math::lerp(a, b, 1.0f), b);
    EXPECT_EQ(math::lerp(a, b, 0.5f), (Vec3{3, 0, 3}));
    // t = 2 goes one more step past b: 1 + 2 * 4 = 9 and 2 + 2 * (-4) = -6.
    EXPECT_EQ(math::lerp(a, b, 2.0f), (Vec3{9, -6, 3}));
}

TEST(Vector, ArithmeticIsUsableAtCompileTime) {
    // (2, 3, 4) * 2 = (4, 6, 8), and taking away (0, 0, 8) leaves (4, 6, 0).
    constexpr Vec3 v = (Vec3{1, 2, 3} + Vec3{1, 1, 1}) * 2.0f - Vec3{0, 0, 8};
    static_assert(v == Vec3{4, 6, 0});
    static_assert(math::dot(Vec4{1, 2, 3, 4}, Vec4{1, 1, 1, 1}) == 10.0f);
    Vec3 w{1, 1, 1};
    w += Vec3{1, 2, 3};
    w *= 2.0f;
    w -= Vec3{4, 0, 0};
    EXPECT_EQ(w, (Vec3{0, 6, 8}));
}

} // namespace
