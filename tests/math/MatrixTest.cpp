/*
 * Checks the 4 x 4 matrices of the math library against hand-worked values: products, translation
 * layout, determinants, inverses and rotations. The conventions these tests pin down are row
 * vectors multiplied on the left, so translation sits in the fourth row and A * B applies A first,
 * and left-handed rotations. matrixInverse returns an empty optional for singular or non-finite
 * input, yet still reports the determinant through its optional out-parameter. Computed floats are
 * compared with the tolerance helpers from Near.h.
 */
#include "math/Inverse.h"
#include "math/Matrix.h"
#include "math/Rotation.h"
#include "math/Transform.h"

#include "Near.h"

#include <cmath>
#include <numbers>

namespace {

using math::Matrix;
using math::Vec3;
using mathtest::matricesNear;
using mathtest::vectorsNear;

constexpr float halfPi = std::numbers::pi_v<float> / 2;

TEST(Matrix, MultiplyMatchesHandComputedProduct) {
    const Matrix a{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
    const Matrix b{{{2, 0, 0, 1}, {0, 3, 0, 0}, {1, 0, 1, 0}, {0, 0, 0, 2}}};
    // Worked entries: row 0 of a with column 0 of b gives 1*2 + 3*1 = 5, and with column 3 gives
    // 1*1 + 4*2 = 9.
    const Matrix ab{{{5, 6, 3, 9}, {17, 18, 7, 21}, {29, 30, 11, 33}, {41, 42, 15, 45}}};
    EXPECT_EQ(a * b, ab);
    EXPECT_EQ(math::matrixMultiply(a, math::matrixIdentity()), a);
    EXPECT_EQ(math::matrixIdentity() * a, a);
}

TEST(Matrix, ProductAppliesTheLeftMatrixFirst) {
    // Scale then move: the point is doubled before it is translated.
    const Matrix m = math::matrixScaling(2, 2, 2) * math::matrixTranslation(10, 0, 0);
    EXPECT_EQ(math::vec3TransformCoord({1, 1, 1}, m), (Vec3{12, 2, 2}));
    const Matrix n = math::matrixTranslation(10, 0, 0) * math::matrixScaling(2, 2, 2);
    // Translating first gives (11, 1, 1), which doubled is (22, 2, 2).
    EXPECT_EQ(math::vec3TransformCoord({1, 1, 1}, n), (Vec3{22, 2, 2}));
}

TEST(Matrix, TranslationSitsInTheFourthRow) {
    const Matrix t = math::matrixTranslation(Vec3{4, 5, 6});
    EXPECT_EQ(t.m[3][0], 4);
    EXPECT_EQ(t.m[3][1], 5);
    EXPECT_EQ(t.m[3][2], 6);
    // Storage runs row after row, so the fourth row starts at element 12.
    EXPECT_EQ(t.data()[12], 4);  // the layout GL receives
    EXPECT_EQ(math::matrixTranspose(t).m[0][3], 4);
    EXPECT_EQ(math::matrixTranspose(math::matrixTranspose(t)), t);
}

TEST(Matrix, DeterminantOfKnownMatrices) {
    struct Case {
        Matrix m;
        float det;
    };
    // The rows 1..16 are linearly dependent, so their determinant is 0; swapping two axes gives
    // -1; rotation and translation keep volume at 1; scaling gives 2*3*4 = 24.
    const Case cases[] = {
        {math::matrixIdentity(), 1},
        {math::matrixScaling(2, 3, 4), 24},
        {math::matrixTranslation(7, 8, 9), 1},
        {math::matrixRotationY(0.7f), 1},
        {Matrix{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}}, 0},
        {Matrix{{{2, 0, 0, 1}, {0, 3, 0, 0}, {1, 0, 1, 0}, {0, 0, 0, 2}}}, 12},
        {Matrix{{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, -1},
    };
    for (const Case& c : cases) EXPECT_NEAR(math::matrixDeterminant(c.m), c.det, 1e-5f);
}

TEST(Matrix, InverseTimesMatrixIsIdentity) {
    const Matrix cases[] = {
        math::matrixIdentity(),
        math::matrixTranslation(3, -4, 5),
        math::matrixScaling(0.5f, 2, 8),
        math::matrixRotationYawPitchRoll(0.3f, -1.1f, 2.0f) * math::matrixTranslation(100, 20, -300),
        Matrix{{{2, 0, 0, 1}, {0, 3, 0, 0}, {1, 0, 1, 0}, {0, 0, 0, 2}}},
        Matrix{{{4, 7, 2, 3}, {0, 5, 1, 6}, {8, 1, 9, 2}, {3, 6, 4, 7}}},
    };
    for (const Matrix& m : cases) {
        const auto inverse = math::matrixInverse(m);
        ASSERT_TRUE(inverse.has_value());
        // Both orders are checked, with a 1e-4 tolerance to absorb rounding from the large
        // translation.
        EXPECT_TRUE(matricesNear(*inverse * m, math::matrixIdentity(), 1e-4f));
        EXPECT_TRUE(matricesNear(m * *inverse, math::matrixIdentity(), 1e-4f));
    }
}

TEST(Matrix, InverseOfTranslationNegatesIt) {
    const auto inverse = math::matrixInverse(math::matrixTranslation(1, 2, 3));
    ASSERT_TRUE(inverse.has_value());
    EXPECT_EQ(*inverse, math::matrixTranslation(-1, -2, -3));
}

TEST(Matrix, SingularMatrixHasNoInverseButReportsItsDeterminant) {
    struct Case {
        const char* name;
        Matrix m;
        float det;
    };
    // Underflow case: 1e-30 * 1e-30 = 1e-60 rounds to 0 in float. Overflow case: the determinant
    // 1e-40 is a nonzero denormal, but 1 / 1e-40 = 1e40 exceeds the float maximum of about 3.4e38,
    // so again no inverse is given.
    const Case cases[] = {
        {"all zero", Matrix{}, 0},
        {"flattened", math::matrixScaling(1, 0, 1), 0},
        {"dependent rows", Matrix{{{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, 0},
        {"determinant underflows", math::matrixScaling(1e-30f, 1e-30f, 1), 0},
        {"reciprocal overflows", math::matrixScaling(1e-20f, 1e-20f, 1), 1e-40f},
    };
    for (const Case& c : cases) {
        // Seeded with 99 to show the determinant is written even when no inverse comes back.
        float det = 99;
        EXPECT_FALSE(math::matrixInverse(c.m, &det).has_value()) << c.name;
        EXPECT_FLOAT_EQ(det, c.det) << c.name;
    }
    float det = 0;
    EXPECT_TRUE(math::matrixInverse(math::matrixScaling(2, 3, 4), &det).has_value());
    EXPECT_EQ(det, 24.0f);
}

TEST(Matrix, NonFiniteMatrixHasNoInverse) {
    const float inf = INFINITY;
    // Entries of infinity or NaN also give no inverse.
    EXPECT_FALSE(math::matrixInverse(math::matrixScaling(inf, 1, 1)).has_value());
    EXPECT_FALSE(math::matrixInverse(math::matrixScaling(NAN, 1, 1)).has_value());
}

TEST(Rotation, QuarterTurnsMoveTheAxesLeftHanded) {
    struct Case {
        const char* name;
        Matrix rotation;
        Vec3 from;
        Vec3 to;
    };
    // Left-handed: a positive quarter turn about y carries z to x, where a right-handed turn would
    // carry it to -x.
    const Case cases[] = {
        {"x turns y to z", math::matrixRotationX(halfPi), {0, 1, 0}, {0, 0, 1}},
        {"x turns z to -y", math::matrixRotationX(halfPi), {0, 0, 1}, {0, -1, 0}},
        {"y turns z to x", math::matrixRotationY(halfPi), {0, 0, 1}, {1, 0, 0}},
        {"y turns x to -z", math::matrixRotationY(halfPi), {1, 0, 0}, {0, 0, -1}},
        {"z turns x to y", math::matrixRotationZ(halfPi), {1, 0, 0}, {0, 1, 0}},
        {"z turns y to -x", math::matrixRotationZ(halfPi), {0, 1, 0}, {-1, 0, 0}},
        {"negative y turns z to -x", math::matrixRotationY(-halfPi), {0, 0, 1}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(vectorsNear(math::vec3TransformCoord(c.from, c.rotation), c.to)) << c.name;
    }
}

TEST(Rotation, AxisRotationAgreesWithTheAxisRotations) {
    const float angle = 0.8f;
    EXPECT_TRUE(matricesNear(math::matrixRotationAxis({1, 0, 0}, angle), math::matrixRotationX(angle)));
    // The axis is normalised, so (0, 5, 0) acts as y, and reversing the axis reverses the angle.
    EXPECT_TRUE(matricesNear(math::matrixRotationAxis({0, 5, 0}, angle), math::matrixRotationY(angle)));
    EXPECT_TRUE(matricesNear(math::matrixRotationAxis({0, 0, -1}, angle), math::matrixRotationZ(-angle)));
}

TEST(Rotation, AxisRotationTurnsAboutADiagonal) {
    // A third of a turn about (1, 1, 1) cycles the axes: x -> y -> z -> x.
    const Matrix m = math::matrixRotationAxis({1, 1, 1}, 2.0f * std::numbers::pi_v<float> / 3);
    EXPECT_TRUE(vectorsNear(math::vec3TransformNormal({1, 0, 0}, m), {0, 1, 0}));
    EXPECT_TRUE(vectorsNear(math::vec3TransformNormal({0, 1, 0}, m), {0, 0, 1}));
    EXPECT_TRUE(vectorsNear(math::vec3TransformNormal({1, 1, 1}, m), {1, 1, 1}));
}

TEST(Rotation, ZeroAxisIsNoRotation) {
    // A zero-length axis yields exactly the identity.
    EXPECT_EQ(math::matrixRotationAxis({0, 0, 0}, 1.0f), math::matrixIdentity());
}

TEST(Rotation, YawPitchRollAppliesRollThenPitchThenYaw) {
    const float yaw = 0.4f, pitch = -0.9f, roll = 1.3f;
    // With row vectors the leftmost factor acts first: roll about z, then pitch about x, then yaw
    // about y.
    const Matrix expected = math::matrixRotationZ(roll) * math::matrixRotationX(pitch) * math::matrixRotationY(yaw);
    EXPECT_TRUE(matricesNear(math::matrixRotationYawPitchRoll(yaw, pitch, roll), expected));

    // Hand-traced: roll a quarter turn sends x to y, pitch a quarter turn sends y to z, yaw a quarter
    // turn sends z to x. Any other order lands elsewhere.
    const Matrix quarter = math::matrixRotationYawPitchRoll(halfPi, halfPi, halfPi);
    EXPECT_TRUE(vectorsNear(math::vec3TransformNormal({1, 0, 0}, quarter), {1, 0, 0}));
    // Trace for z: roll leaves it in place, pitch carries it to -y, and yaw leaves -y alone.
    EXPECT_TRUE(vectorsNear(math::vec3TransformNormal({0, 0, 1}, quarter), {0, -1, 0}));
}

TEST(Rotation, YawAloneTurnsForwardTowardsPositiveX) {
    const Matrix m = math::matrixRotationYawPitchRoll(halfPi, 0, 0);
    EXPECT_TRUE(vectorsNear(math::vec3TransformNormal({0, 0, 1}, m), {1, 0, 0}));
}

} // namespace
