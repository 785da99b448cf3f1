/*
 * Checks that quaternions and rotation matrices built from the same yaw, pitch and roll or axis
 * and angle agree, that converting a matrix back gives the same rotation, and that multiply,
 * normalise and slerp act as rotations should. It also checks that a scale, rotation and
 * translation combined into one matrix decompose back into those three parts. Quaternion results
 * are compared as rotations, since q and -q turn the same way, while matrices are compared
 * element-wise.
 */
#include "math/Decompose.h"
#include "math/Quaternion.h"
#include "math/Rotation.h"
#include "math/Transform.h"

#include "Near.h"

#include <cmath>
#include <numbers>

namespace {

using math::Matrix;
using math::Quaternion;
using math::Vec3;
using mathtest::matricesNear;
using mathtest::vectorsNear;

constexpr float pi = std::numbers::pi_v<float>;

// q and -q are the same rotation.
::testing::AssertionResult sameRotation(const Quaternion& actual, const Quaternion& expected) {
    // For unit quaternions the dot product is 1 or -1 just when they are equal or opposite; (0, 0,
    // 0, 1) against (0, 0, 0, -1) gives -1, so both count as the same rotation.
    if (std::fabs(std::fabs(math::quaternionDot(actual, expected)) - 1.0f) < 1e-5f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                         << actual.w << ") is not (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ", " << expected.w << ")";
}

struct Angles {
    float yaw, pitch, roll;
};

// Chosen to reach every branch of the matrix-to-quaternion conversion (each diagonal entry largest,
// and a positive trace), plus a half turn.
const Angles angleCases[] = {
    {0, 0, 0}, {0.3f, -0.2f, 0.1f}, {pi, 0, 0}, {0, pi * 0.9f, 0}, {0, 0, pi * 0.9f},
    {2.5f, 1.2f, -2.9f}, {-1.7f, 0.4f, 3.0f},
};

TEST(Quaternion, YawPitchRollMatchesTheMatrix) {
    for (const Angles& a : angleCases) {
        const Quaternion q = math::quaternionRotationYawPitchRoll(a.yaw, a.pitch, a.roll);
        // The quaternion's matrix must match, element by element, the matrix built straight from
        // the same angles, for every angle case.
        EXPECT_TRUE(matricesNear(math::matrixRotationQuaternion(q),
                                 math::matrixRotationYawPitchRoll(a.yaw, a.pitch, a.roll)))
            << a.yaw << " " << a.pitch << " " << a.roll;
    }
}

TEST(Quaternion, FromMatrixRecoversTheRotation) {
    for (const Angles& a : angleCases) {
        const Matrix m = math::matrixRotationYawPitchRoll(a.yaw, a.pitch, a.roll);
        // Compared by rotation because converting the matrix may give either q or -q.
        EXPECT_TRUE(sameRotation(math::quaternionRotationMatrix(m),
                                 math::quaternionRotationYawPitchRoll(a.yaw, a.pitch, a.roll)))
            << a.yaw << " " << a.pitch << " " << a.roll;
    }
}

TEST(Quaternion, AxisAngleTurnsLikeTheMatrix) {
    const Vec3 axis{1, -2, 0.5f};
    const Quaternion q = math::quaternionRotationAxis(axis, 1.1f);
    EXPECT_TRUE(matricesNear(math::matrixRotationQuaternion(q), math::matrixRotationAxis(axis, 1.1f)));
    // A zero axis has no direction and must give a default-constructed quaternion instead of NaN.
    EXPECT_EQ(math::quaternionRotationAxis({0, 0, 0}, 1.0f), Quaternion{});
}

TEST(Quaternion, MultiplyReadsInTheOrderApplied) {
    const Quaternion p = math::quaternionRotationYawPitchRoll(0.5f, 0.2f, -0.4f);
    const Quaternion q = math::quaternionRotationAxis({0, 1, 1}, 2.0f);
    // The product's matrix equals p's matrix times q's, so with row vectors p is applied first and
    // q second.
    EXPECT_TRUE(matricesNear(math::matrixRotationQuaternion(math::quaternionMultiply(p, q)),
                             math::matrixRotationQuaternion(p) * math::matrixRotationQuaternion(q)));
}

TEST(Quaternion, NormalizeGivesUnitLengthAndZeroBecomesIdentity) {
    const Quaternion q = math::quaternionNormalize({0, 3, 0, 4});
    // (0, 3, 0, 4) has length 5, giving y = 0.6 and w = 0.8.
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    EXPECT_EQ(math::quaternionNormalize({0, 0, 0, 0}), Quaternion{});
}

TEST(Quaternion, SlerpMovesAtConstantAngularSpeed) {
    const Quaternion from = math::quaternionRotationAxis({0, 1, 0}, 0.2f);
    const Quaternion to = math::quaternionRotationAxis({0, 1, 0}, 1.8f);
    // Both ends turn about y, 1.6 radians apart, so at t the result must be the 0.2 + 1.6 t turn;
    // t = 0.5 gives 1.0 radian, halfway in angle.
    const float ts[] = {0, 0.25f, 0.5f, 0.9f, 1};
    for (const float t : ts) {
        EXPECT_TRUE(sameRotation(math::quaternionSlerp(from, to, t),
                                 math::quaternionRotationAxis({0, 1, 0}, 0.2f + 1.6f * t)))
            << t;
    }
}

TEST(Quaternion, SlerpTakesTheShorterArc) {
    // 170 degrees to -170 degrees is 20 degrees through 180, not 340 back through 0; -q keeps the way.
    const Quaternion from = math::quaternionRotationAxis({0, 0, 1}, pi * 170 / 180);
    const Quaternion to = math::quaternionRotationAxis({0, 0, 1}, -pi * 170 / 180);
    EXPECT_TRUE(sameRotation(math::quaternionSlerp(from, to, 0.5f), math::quaternionRotationAxis({0, 0, 1}, pi)));
    // Negating `to` leaves the same rotation and must leave the same midpoint, so the shorter arc
    // is taken whichever sign each end carries.
    const Quaternion negated{-to.x, -to.y, -to.z, -to.w};
    EXPECT_TRUE(sameRotation(math::quaternionSlerp(from, negated, 0.5f),
                             math::quaternionRotationAxis({0, 0, 1}, pi)));
}

TEST(Quaternion, SlerpOfNearlyEqualRotationsStaysFinite) {
    const Quaternion from = math::quaternionRotationAxis({1, 0, 0}, 0.5f);
    // Ends 1e-6 radian apart give an angle near zero, where the usual slerp weights divide by a
    // sine near zero; the midpoint must stay finite and match either end.
    const Quaternion to = math::quaternionRotationAxis({1, 0, 0}, 0.5f + 1e-6f);
    const Quaternion mid = math::quaternionSlerp(from, to, 0.5f);
    EXPECT_TRUE(std::isfinite(mid.x) && std::isfinite(mid.w));
    EXPECT_TRUE(sameRotation(mid, from));
    EXPECT_TRUE(sameRotation(math::quaternionSlerp(from, from, 0.3f), from));
}

TEST(Decompose, RecoversScaleRotationAndTranslation) {
    struct Case {
        const char* name;
        Vec3 scale;
        Angles angles;
        Vec3 translation;
    };
    const Case cases[] = {
        {"identity", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {"uneven scale", {2, 0.5f, 3}, {0.4f, -0.3f, 1.2f}, {10, -20, 30}},
        {"mirrored in x", {-2, 1, 1}, {1.0f, 0, 0}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion rotation = math::quaternionRotationYawPitchRoll(c.angles.yaw, c.angles.pitch, c.angles.roll);
        // With row vectors, scale acts first, then rotation, then translation; the decomposition
        // must split them in that order.
        const Matrix m = math::matrixScaling(c.scale) * math::matrixRotationQuaternion(rotation) *
                         math::matrixTranslation(c.translation);
        const auto parts = math::matrixDecompose(m);
        ASSERT_TRUE(parts.has_value());
        EXPECT_TRUE(vectorsNear(parts->scale, c.scale));
        EXPECT_TRUE(sameRotation(parts->rotation, rotation));
        EXPECT_TRUE(vectorsNear(parts->translation, c.translation));
    }
}

TEST(Decompose, FlattenedMatrixHasNoDecomposition) {
    // A zero y scale leaves a singular matrix with no rotation to pull out, so no result comes
    // back.
    EXPECT_FALSE(math::matrixDecompose(math::matrixScaling(1, 0, 1)).has_value());
}

} // namespace
