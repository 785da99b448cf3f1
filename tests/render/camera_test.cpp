/*
 * Unit tests of Camera without a device, using the fixture's subject standing at (10,20,30). They
 * cover how the projection is built and how unusable lenses are refused, and the pitch limit that
 * refuses a turn instead of clamping it. They also cover yaw wrapping, moves kept in the
 * horizontal plane with the previous position recorded, and the view in fixed, first-person and
 * look-at modes. Head-bob stepping and mouse-look scaling finish the set. Most expectations are
 * closed-form trigonometry worked from the inputs.
 */
#include <cmath>
#include <numbers>

#include "CameraFixture.h"
#include "math/Near.h"
#include "math/Transform.h"
#include "math/View.h"

namespace {

using math::Vec3;
using mathtest::matricesNear;
using mathtest::vectorsNear;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

TEST_F(CameraFixture, ProjectionAt1024x768ScalesHorizontallyByTheAspect) {
    ASSERT_TRUE(initialise());
    const math::Matrix& p = camera.projection();
    // A field of view of 1 radian gives cot(0.5); 1024 / 768 is the 4/3 aspect that divides it for
    // the horizontal scale.
    EXPECT_FLOAT_EQ(p.m[1][1], 1.0f / std::tan(0.5f));
    EXPECT_FLOAT_EQ(p.m[0][0], p.m[1][1] / (4.0f / 3.0f));
    // With near 0.1 and far 564, depth scale is far/(far-near) and the offset below is -near times
    // that, the left-handed perspective form.
    EXPECT_FLOAT_EQ(p.m[2][2], 564.0f / (564.0f - 0.1f));
    EXPECT_FLOAT_EQ(p.m[3][2], -0.1f * 564.0f / (564.0f - 0.1f));
    // The combined matrix is view times projection, in row-vector order.
    EXPECT_TRUE(matricesNear(camera.viewProjection(), camera.view() * p));
}

struct Lens {
    const char* what;
    int width, height;
    float fieldOfView, nearDistance, farDistance;
};

TEST_F(CameraFixture, LensThatMakesNoProjectionIsRefusedAndLeavesTheProjection) {
    // Each entry breaks one rule: a zero screen side, a zero or half-turn angle, near at 0, far
    // equal to near, or an infinite far.
    const Lens lenses[] = {
        {"no height", 1024, 0, 1.0f, 0.1f, 564.0f},      {"no width", 0, 768, 1.0f, 0.1f, 564.0f},
        {"zero angle", 1024, 768, 0.0f, 0.1f, 564.0f},    {"half turn", 1024, 768, 3.1416f, 0.1f, 564.0f},
        {"near at the eye", 1024, 768, 1.0f, 0.0f, 564.0f}, {"far at near", 1024, 768, 1.0f, 5.0f, 5.0f},
        {"far without end", 1024, 768, 1.0f, 0.1f, INFINITY},
    };
    for (const Lens& lens : lenses) {
        // The lens fields are written directly and read by initialiseCamera; the same camera is
        // reused, so every refusal must leave the identity untouched.
        camera.fieldOfView = lens.fieldOfView;
        camera.nearDistance = lens.nearDistance;
        camera.farDistance = lens.farDistance;
        EXPECT_FALSE(camera.initialiseCamera(lens.width, lens.height)) << lens.what;
        EXPECT_EQ(camera.projection(), math::matrixIdentity()) << lens.what;
    }
}

TEST_F(CameraFixture, PitchIsRefusedNotClampedAtTheLimits) {
    camera.pitch(1.0f);  // exactly at the limit: refused
    EXPECT_EQ(camera.pitchAngle(), 0.0f);
    camera.pitch(-1.0f);
    EXPECT_EQ(camera.pitchAngle(), 0.0f);
    EXPECT_TRUE(vectorsNear(camera.look(), {0, 0, 1}));

    // 0.9 is inside the limit; pitching down tips look to (0, -sin 0.9, cos 0.9).
    camera.pitch(0.9f);
    const Vec3 lookAtNine = camera.look();
    camera.pitch(0.2f);  // would reach 1.1: nothing happens, not even a turn to the limit
    EXPECT_FLOAT_EQ(camera.pitchAngle(), 0.9f);
    EXPECT_TRUE(vectorsNear(camera.look(), lookAtNine));
    EXPECT_TRUE(vectorsNear(lookAtNine, {0, -std::sin(0.9f), std::cos(0.9f)}));

    // A step of -1.85 is allowed because the limit applies to the resulting angle: 0.9 - 1.85 =
    // -0.95.
    camera.pitch(-1.85f);
    EXPECT_FLOAT_EQ(camera.pitchAngle(), -0.95f);
}

TEST_F(CameraFixture, YawWrapsAtTheLimitButTurnsTheBasisByTheWholeAngle) {
    // 6.3 exceeds kYawWrap (6.28), so the stored angle becomes 6.3 - 6.28 = 0.02, while the basis
    // still turned by the full 6.3.
    camera.yaw(6.3f);
    EXPECT_NEAR(camera.yawAngle(), 0.02f, 1e-5f);
    EXPECT_TRUE(vectorsNear(camera.look(), {std::sin(6.3f), 0, std::cos(6.3f)}));

    camera.resetCamera();
    camera.yaw(-6.3f);
    EXPECT_NEAR(camera.yawAngle(), -0.02f, 1e-5f);

    camera.resetCamera();
    camera.yaw(6.28f);  // the limit itself stays
    EXPECT_FLOAT_EQ(camera.yawAngle(), 6.28f);

    camera.resetCamera();
    camera.yaw(20.0f);  // several circles in one turn still end in range
    EXPECT_LE(std::fabs(camera.yawAngle()), Camera::kYawWrap);
    // 20 - 3 x 6.28 = 1.16, so the wrap repeats until the angle is back in range.
    EXPECT_NEAR(camera.yawAngle(), 20.0f - 3.0f * 6.28f, 1e-4f);
}

TEST_F(CameraFixture, WalkAndStrafeStayInTheHorizontalPlaneAndRememberThePosition) {
    camera.yaw(0.3f);
    camera.pitch(0.5f);
    const Vec3 start = camera.position();

    // Walking moves along look with its y dropped, so the 0.5 pitch changes no height;
    // previousPosition holds the place before the move.
    camera.walk(10.0f);
    EXPECT_EQ(camera.previousPosition(), start);
    const Vec3 look = camera.look();
    EXPECT_TRUE(vectorsNear(camera.position(), start + Vec3{look.x, 0, look.z} * 10.0f));
    EXPECT_FLOAT_EQ(camera.position().y, start.y);

    const Vec3 afterWalk = camera.position();
    camera.strafe(-4.0f);
    EXPECT_EQ(camera.previousPosition(), afterWalk);
    const Vec3 right = camera.right();
    EXPECT_TRUE(vectorsNear(camera.position(), afterWalk + Vec3{right.x, 0, right.z} * -4.0f));
}

TEST_F(CameraFixture, SetHeightScalesByTheUpAxisBelowTheEyeOffset) {
    camera.pitch(0.6f);
    const Vec3 start = camera.position();
    camera.setHeight(10.0f);
    EXPECT_EQ(camera.previousPosition(), start);
    // After a 0.6 pitch, up's y is cos 0.6; the expected height is 10 times that, less 36, and x
    // stays put.
    EXPECT_FLOAT_EQ(camera.position().y, 10.0f * std::cos(0.6f) - 36.0f);
    EXPECT_EQ(camera.position().x, start.x);
}

TEST_F(CameraFixture, ResetRestoresTheBasisAndAngles) {
    camera.yaw(1.0f);
    camera.pitch(0.5f);
    camera.resetCamera();
    EXPECT_EQ(camera.yawAngle(), 0.0f);
    EXPECT_EQ(camera.pitchAngle(), 0.0f);
    EXPECT_EQ(camera.right(), (Vec3{1, 0, 0}));
    EXPECT_EQ(camera.up(), (Vec3{0, 1, 0}));
    EXPECT_EQ(camera.look(), (Vec3{0, 0, 1}));
}

// Turned a quarter to the right the basis is right (0,0,-1), up (0,1,0), look (1,0,0); the eye sits
// at the player, so the stored position is (-10,-20,-30).
TEST_F(CameraFixture, FixedModeViewIsBuiltFromTheBasisAtTheNegatedPlayerPosition) {
    camera.yaw(kHalfPi);
    update(Camera::kFixedMode);
    EXPECT_EQ(camera.position(), (Vec3{-10, -20, -30}));
    // The columns are right, up and look; the bottom row is the stored position dotted with each,
    // e.g. (-10,-20,-30)·(0,0,-1) = 30.
    const math::Matrix expected = {{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {30, -20, -10, 1}}};
    EXPECT_TRUE(matricesNear(camera.view(), expected));
    // The eye maps to the origin and a point ahead of it onto +z.
    EXPECT_TRUE(vectorsNear(math::vec3TransformCoord(playerAt, camera.view()), {0, 0, 0}, 1e-4f));
    EXPECT_TRUE(vectorsNear(math::vec3TransformCoord(playerAt + Vec3{5, 0, 0}, camera.view()), {0, 0, 5}, 1e-4f));
}

TEST_F(CameraFixture, ViewRebuildSquaresADriftedBasis) {
    // A thousand alternating turns build up floating error in the basis, so the checks below show
    // that a fixed-mode update rebuilds it orthogonal and of unit length.
    for (int i = 0; i < 1000; ++i) {
        camera.yaw(0.37f);
        camera.pitch(i % 2 ? 0.3f : -0.3f);
    }
    update(Camera::kFixedMode);
    EXPECT_NEAR(math::dot(camera.right(), camera.look()), 0.0f, 1e-5f);
    EXPECT_NEAR(math::dot(camera.up(), camera.look()), 0.0f, 1e-5f);
    EXPECT_NEAR(math::length(camera.right()), 1.0f, 1e-5f);
}

// Radius 8 and camera height 2 put the eye 6 above the player, plus the bob: phase 10 x 0.1 = 1.
TEST_F(CameraFixture, FirstPersonEyeStandsAboveThePlayerWithTheBobOnlyWhileWalking) {
    for (const bool walking : {false, true}) {
        Camera fresh;
        subject.bobHeight = 0.5f;
        subject.walking = walking;
        // One 0.1 s frame completes no step, so it returns false in both cases.
        EXPECT_FALSE(fresh.updateCamera(Camera::kFirstPersonMode, &subject, 0.1f)) << walking;
        const float bob = walking ? std::cos(1.0f) * 0.5f : 0.0f;
        // The stored position is the negated eye: y is -20 - 6, less the bob, which is cos 1 x 0.5
        // only while walking.
        EXPECT_TRUE(vectorsNear(fresh.position(), {-10, -20 - 6 - bob, -30})) << walking;
        EXPECT_FLOAT_EQ(fresh.bobPhase(), walking ? 1.0f : 0.0f) << walking;
    }
}

TEST_F(CameraFixture, HeadBobCompletesAStepAtHalfAStrideAndMirrorsThePhase) {
    const bool steppedAfter[] = {false, true, false};
    // The phase 2 goes to 4 and flips to -4 while reporting a step; -4 to -2 reports none.
    const float phaseAfter[] = {2.0f, -4.0f, -2.0f};
    subject.walking = true;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(update(Camera::kFirstPersonMode, 0.2f), steppedAfter[frame]) << "frame " << frame;  // 2 a frame
        EXPECT_FLOAT_EQ(camera.bobPhase(), phaseAfter[frame]) << "frame " << frame;
    }
    subject.walking = false;
    // Not walking leaves the phase where it was, -2.
    EXPECT_FALSE(update(Camera::kFirstPersonMode, 0.2f));  // standing still completes no step
    EXPECT_FLOAT_EQ(camera.bobPhase(), -2.0f);
}

TEST_F(CameraFixture, LookAtModeViewsTheTargetFromThePlayersCameraPoint) {
    ASSERT_TRUE(initialise());
    subject.lookFrom = {0, 50, -100};
    subject.lookAt = {10, 0, 0};
    const Vec3 storedBefore = camera.position();
    update(Camera::kLookAtMode);
    // Look-at mode builds a left-handed look-at view from the subject's lookFrom and lookAt with
    // world up y.
    EXPECT_TRUE(matricesNear(camera.view(), math::matrixLookAtLH({0, 50, -100}, {10, 0, 0}, {0, 1, 0})));
    EXPECT_TRUE(matricesNear(camera.viewProjection(), camera.view() * camera.projection()));
    // The stored position is untouched in this mode; only the target is remembered.
    EXPECT_EQ(camera.position(), storedBefore);
    EXPECT_EQ(camera.lookAtTarget(), (Vec3{10, 0, 0}));
}

TEST_F(CameraFixture, WithoutAPlayerTheCameraKeepsItsPlace) {
    camera.setPosition({1, 2, 3});
    for (const int mode : {Camera::kFirstPersonMode, Camera::kFixedMode, Camera::kLookAtMode}) {
        // With no subject, no mode moves the stored position.
        camera.updateCamera(mode, nullptr, 0.1f);
        EXPECT_EQ(camera.position(), (Vec3{1, 2, 3})) << "mode " << mode;
    }
    // With the starting basis, the view's translation row is the stored position itself, so its y
    // is 2.
    EXPECT_FLOAT_EQ(camera.view().m[3][1], 2.0f);
}

// Sensitivity 50 turns 0.001 radians per count.
TEST_F(CameraFixture, MouseLookScalesBySensitivityAndRefusesSteepPitch) {
    // 100 counts x 0.001 yaw 0.1, and -300 x 0.001 pitch -0.3.
    camera.mouseLook(100.0f, -300.0f, 50.0f);
    EXPECT_NEAR(camera.yawAngle(), 0.1f, 1e-6f);
    EXPECT_NEAR(camera.pitchAngle(), -0.3f, 1e-6f);
    // The pitch would reach -0.3 - 0.8 = -1.1 and is refused, but the yaw part still applies, so
    // the two turns are decided separately.
    camera.mouseLook(100.0f, -800.0f, 50.0f);  // pitch would reach -1.1
    EXPECT_NEAR(camera.yawAngle(), 0.2f, 1e-6f);
    EXPECT_NEAR(camera.pitchAngle(), -0.3f, 1e-6f);
}

// The turn follows the hand alone (the camera is given no frame time to scale it by): moving back by
// as much returns to the same view.
TEST_F(CameraFixture, MouseLookBackByAsMuchReturnsToTheSameView) {
    camera.mouseLook(-200.0f, 0.0f, 50.0f);
    EXPECT_NEAR(camera.yawAngle(), -0.2f, 1e-6f);
    camera.mouseLook(200.0f, 0.0f, 50.0f);
    EXPECT_NEAR(camera.yawAngle(), 0.0f, 1e-6f);
    // The basis returns too, not just the angle: look is back on +z.
    EXPECT_NEAR(camera.look().z, 1.0f, 1e-5f);
}

}  // namespace
