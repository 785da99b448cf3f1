#include "math/Inverse.h"
#include "math/Projection.h"
#include "math/Transform.h"
#include "math/View.h"

#include "Near.h"

#include <cmath>

namespace {

using math::Matrix;
using math::Vec3;
using math::Vec4;
using mathtest::matricesNear;
using mathtest::vectorsNear;

// The default camera: 1024 x 768, field of view 1.0 radian, near 0.1, far 564.
Matrix defaultProjection() { return math::matrixPerspectiveFovLH(1.0f, 1024.0f / 768.0f, 0.1f, 564.0f); }

TEST(Projection, PerspectiveAtTheDefaultCameraSettings) {
    // cot(0.5) = 1.8304877; x scale = that / (4 / 3); depth = 564 / 563.9 and -0.1 * 564 / 563.9.
    const Matrix expected{{{1.3728658f, 0, 0, 0},
                           {0, 1.8304877f, 0, 0},
                           {0, 0, 1.00017734f, 1},
                           {0, 0, -0.100017734f, 0}}};
    EXPECT_TRUE(matricesNear(defaultProjection(), expected, 1e-6f));
    EXPECT_FLOAT_EQ(defaultProjection().m[0][0] * (1024.0f / 768.0f), defaultProjection().m[1][1]);
}

TEST(Projection, PerspectiveMapsNearToZeroAndFarToOne) {
    struct Case {
        Vec3 view;
        Vec3 clip;
    };
    const Case cases[] = {
        {{0, 0, 0.1f}, {0, 0, 0}},
        {{0, 0, 564}, {0, 0, 1}},
        // The top edge of the view at distance 10: y = 10 * tan(0.5).
        {{0, 10 * std::tan(0.5f), 10}, {0, 1, 0.99017906f}},
        // The right edge: four thirds as far out as the top edge.
        {{10 * std::tan(0.5f) * 4 / 3, 0, 10}, {1, 0, 0.99017906f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(vectorsNear(math::vec3TransformCoord(c.view, defaultProjection()), c.clip));
    }
    // w carries the view depth for perspective division.
    EXPECT_FLOAT_EQ(math::vec3Transform({1, 2, 50}, defaultProjection()).w, 50);
}

TEST(Projection, OrthoMapsTheBoxOntoClipSpace) {
    const Matrix ortho = math::matrixOrthoLH(200, 100, 1, 101);
    const Matrix expected{{{0.01f, 0, 0, 0}, {0, 0.02f, 0, 0}, {0, 0, 0.01f, 0}, {0, 0, -0.01f, 1}}};
    EXPECT_TRUE(matricesNear(ortho, expected, 1e-7f));
    EXPECT_TRUE(vectorsNear(math::vec3TransformCoord({100, 50, 101}, ortho), {1, 1, 1}));
    EXPECT_TRUE(vectorsNear(math::vec3TransformCoord({-100, -50, 1}, ortho), {-1, -1, 0}));
}

TEST(Projection, OffCentreOrthoMapsItsCornersOntoClipSpace) {
    const Matrix ortho = math::matrixOrthoOffCenterLH(10, 30, -4, 0, 0, 8);
    const Matrix expected{{{0.1f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.125f, 0}, {-2, 1, 0, 1}}};
    EXPECT_TRUE(matricesNear(ortho, expected));
    struct Case {
        Vec3 view;
        Vec3 clip;
    };
    const Case cases[] = {
        {{10, -4, 0}, {-1, -1, 0}},
        {{30, 0, 8}, {1, 1, 1}},
        {{20, -2, 4}, {0, 0, 0.5f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(vectorsNear(math::vec3TransformCoord(c.view, ortho), c.clip));
    static_assert(math::matrixOrthoLH(2, 2, 0, 1).m[0][0] == 1.0f);
}

TEST(View, LookAtAlongPositiveZIsATranslation) {
    const Matrix view = math::matrixLookAtLH({1, 2, -10}, {1, 2, 0}, {0, 1, 0});
    EXPECT_TRUE(matricesNear(view, math::matrixTranslation(-1, -2, 10)));
}

TEST(View, LookAtPutsTargetAheadAndRightToTheRight) {
    // Looking along +x with y up, left-handed: +z of the world is on the viewer's left.
    const Matrix view = math::matrixLookAtLH({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const Matrix expected{{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 1}}};
    EXPECT_TRUE(matricesNear(view, expected));

    struct Case {
        Vec3 world;
        Vec3 view;
    };
    const Case cases[] = {
        {{5, 0, 0}, {0, 0, 5}},   // ahead
        {{0, 0, 1}, {-1, 0, 0}},  // left
        {{0, 3, 0}, {0, 3, 0}},   // above
    };
    for (const Case& c : cases) EXPECT_TRUE(vectorsNear(math::vec3TransformCoord(c.world, view), c.view));
}

TEST(View, LookAtFromAnOffsetEyeLooksDownOntoTheTarget) {
    // High above and slightly behind the target, as a top-down capture camera would be.
    const Vec3 eye{10, 100, 20};
    const Vec3 target{10, 0, 18};
    const Matrix view = math::matrixLookAtLH(eye, target, {0, 1, 0});
    EXPECT_TRUE(vectorsNear(math::vec3TransformCoord(eye, view), {0, 0, 0}, 1e-4f));
    const float distance = math::length(target - eye);
    EXPECT_TRUE(vectorsNear(math::vec3TransformCoord(target, view), {0, 0, distance}, 1e-4f));
    // Facing -z from above: world -x is the viewer's right and world -z (further ahead on the ground)
    // is up in the view.
    EXPECT_TRUE(vectorsNear(math::vec3TransformNormal({-1, 0, 0}, view), {1, 0, 0}));
    EXPECT_GT(math::vec3TransformNormal({0, 0, -1}, view).y, 0.99f);
}

TEST(View, LookAtWithoutAFrameIsSingularButFinite) {
    const Matrix cases[] = {
        math::matrixLookAtLH({1, 2, 3}, {1, 2, 3}, {0, 1, 0}),  // eye on the target
        math::matrixLookAtLH({0, 0, 0}, {0, 5, 0}, {0, 1, 0}),  // looking straight up
    };
    for (const Matrix& view : cases) {
        for (const auto& row : view.m) {
            for (const float v : row) EXPECT_TRUE(std::isfinite(v));
        }
        EXPECT_EQ(math::matrixDeterminant(view), 0.0f);
    }
}

TEST(View, ViewProjectionPlacesTheTargetAtTheScreenCentre) {
    const Matrix viewProjection = math::matrixLookAtLH({3, 4, 5}, {-7, 1, 20}, {0, 1, 0}) * defaultProjection();
    const Vec3 clip = math::vec3TransformCoord({-7, 1, 20}, viewProjection);
    EXPECT_NEAR(clip.x, 0, 1e-5f);
    EXPECT_NEAR(clip.y, 0, 1e-5f);
    EXPECT_GT(clip.z, 0);
    EXPECT_LT(clip.z, 1);
}

} // namespace
