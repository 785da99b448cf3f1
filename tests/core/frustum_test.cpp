#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "core/Frustum.h"
#include "math/Projection.h"
#include "math/Rotation.h"
#include "math/Transform.h"
#include "math/View.h"

namespace {

using math::Vec3;

// A 90-degree square view from the origin along +z, near 1, far 100: the side planes are the 45-degree
// diagonals z = |x| and z = |y|, and the far plane is z = 100.
const FrustumPlanes kPlanes = frustumPlanesFrom(math::matrixPerspectiveFovLH(std::numbers::pi_v<float> / 2, 1, 1, 100));
const float kRoot2 = std::sqrt(2.0f);

TEST(FrustumPlanes, AreUnitPlanesInTheirFixedOrderFacingInwards) {
    const float s = 1.0f / kRoot2;
    const math::Plane expected[] = {{-s, 0, s, 0}, {s, 0, s, 0}, {0, -s, s, 0}, {0, s, s, 0}, {0, 0, -1, 100}};
    for (int i = 0; i < kFrustumPlaneCount; ++i) {
        EXPECT_NEAR(kPlanes[i].a, expected[i].a, 1e-5f) << "plane " << i;
        EXPECT_NEAR(kPlanes[i].b, expected[i].b, 1e-5f) << "plane " << i;
        EXPECT_NEAR(kPlanes[i].c, expected[i].c, 1e-5f) << "plane " << i;
        EXPECT_NEAR(kPlanes[i].d, expected[i].d, 1e-3f) << "plane " << i;
    }
}

// Each centre lies outside exactly one plane, at `depth` behind it; a cube around it of half size
// `allBehind` has every corner behind that plane, one of half size `straddling` has some in front.
struct OutsideOnePlane {
    const char* plane;
    Vec3 centre;
    float depth;
    float allBehind;
    float straddling;
};

const OutsideOnePlane kOutside[] = {
    {"right", {60, 0, 50}, 10 / kRoot2, 4, 6},  {"left", {-60, 0, 50}, 10 / kRoot2, 4, 6},
    {"top", {0, 60, 50}, 10 / kRoot2, 4, 6},    {"bottom", {0, -60, 50}, 10 / kRoot2, 4, 6},
    {"far", {0, 0, 110}, 10, 8, 12},
};

TEST(FrustumTests, SphereJustOutsideEachPlaneIsRejectedAndJustInsideKept) {
    for (const OutsideOnePlane& c : kOutside) {
        EXPECT_FALSE(sphereInFrustum(kPlanes, c.centre, c.depth - 0.01f)) << c.plane;
        EXPECT_TRUE(sphereInFrustum(kPlanes, c.centre, c.depth + 0.01f)) << c.plane;
    }
}

TEST(FrustumTests, BoxBehindEachPlaneIsOutsideAndABoxStraddlingItIsInside) {
    for (const OutsideOnePlane& c : kOutside) {
        const Vec3 behind{c.allBehind, c.allBehind, c.allBehind};
        const Vec3 across{c.straddling, c.straddling, c.straddling};
        EXPECT_FALSE(boxInFrustum(kPlanes, c.centre - behind, c.centre + behind)) << c.plane;
        EXPECT_TRUE(boxInFrustum(kPlanes, c.centre - across, c.centre + across)) << c.plane;
    }
    EXPECT_TRUE(boxInFrustum(kPlanes, {-1, -1, 10}, {1, 1, 12}));
}

TEST(FrustumTests, NothingBetweenTheEyeAndTheNearDistanceIsCulled) {
    EXPECT_TRUE(sphereInFrustum(kPlanes, {0, 0, 0.5f}, 0.1f));
    EXPECT_TRUE(boxInFrustum(kPlanes, {-0.1f, -0.1f, 0.4f}, {0.1f, 0.1f, 0.6f}));
}

// The view moves the eye to (100, 0, 0): what was ahead of the origin is now off to the side.
TEST(FrustumTests, PlanesFollowTheViewOfTheCombinedMatrix) {
    const math::Matrix view = math::matrixLookAtLH({100, 0, 0}, {100, 0, 1}, {0, 1, 0});
    const FrustumPlanes moved =
        frustumPlanesFrom(view * math::matrixPerspectiveFovLH(std::numbers::pi_v<float> / 2, 1, 1, 100));
    EXPECT_TRUE(sphereInFrustum(moved, {100, 0, 50}, 1));
    EXPECT_FALSE(sphereInFrustum(moved, {0, 0, 50}, 1));
}

struct SpherePair {
    const char* what;
    Vec3 centreA;
    float radiusA;
    Vec3 centreB;
    float radiusB;
    bool overlap;
};

TEST(SphereTests, OverlapIncludesTouching) {
    const SpherePair pairs[] = {
        {"touching", {0, 0, 0}, 1.5f, {0, 3, 0}, 1.5f, true},
        {"a hair apart", {0, 0, 0}, 1.5f, {0, 3.01f, 0}, 1.5f, false},
        {"one inside the other", {1, 1, 1}, 10, {2, 2, 2}, 0.5f, true},
        {"diagonal gap", {0, 0, 0}, 1, {2, 2, 2}, 2, false},
        {"points at one place", {4, 5, 6}, 0, {4, 5, 6}, 0, true},
    };
    for (const SpherePair& p : pairs) {
        EXPECT_EQ(spheresOverlap(p.centreA, p.radiusA, p.centreB, p.radiusB), p.overlap) << p.what;
        EXPECT_EQ(spheresOverlap(p.centreB, p.radiusB, p.centreA, p.radiusA), p.overlap) << p.what;
    }
}

// Corners in the actor order, each carried through `world`.
std::array<Vec3, 8> cornersOf(Vec3 lo, Vec3 hi, const math::Matrix& world = math::matrixIdentity()) {
    std::array<Vec3, 8> corners = {{{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z},
                                    {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}}};
    for (Vec3& c : corners) c = math::vec3TransformCoord(c, world);
    return corners;
}

struct SphereNearBox {
    const char* what;
    Vec3 centre;
    float radius;
    bool hits;
};

TEST(SphereTests, SphereAgainstEachFaceOfABox) {
    const auto box = cornersOf({0, 0, 0}, {2, 4, 6});
    const SphereNearBox cases[] = {
        {"inside", {1, 2, 3}, 0.1f, true},       {"low x, touching", {-1, 2, 3}, 1, true},
        {"low x, clear", {-1.01f, 2, 3}, 1, false}, {"high x, clear", {3.01f, 2, 3}, 1, false},
        {"high x, touching", {3, 2, 3}, 1, true}, {"low y, clear", {1, -1.01f, 3}, 1, false},
        {"high y, clear", {1, 5.01f, 3}, 1, false}, {"low z, clear", {1, 2, -1.01f}, 1, false},
        {"high z, clear", {1, 2, 7.01f}, 1, false}, {"high z, touching", {1, 2, 7}, 1, true},
    };
    for (const SphereNearBox& c : cases) EXPECT_EQ(sphereHitsBox(c.centre, c.radius, box), c.hits) << c.what;
}

// Turned 45 degrees about y, the unit cube's +x face faces (1, 0, -1) / sqrt 2 from its centre at
// distance 1, and its edge reaches out to x = sqrt 2, past where the unturned box ends.
TEST(SphereTests, TurnedBoxUsesItsOwnFaces) {
    const auto box = cornersOf({-1, -1, -1}, {1, 1, 1}, math::matrixRotationY(std::numbers::pi_v<float> / 4));
    const Vec3 outward = Vec3{1, 0, -1} / kRoot2;
    EXPECT_FALSE(sphereHitsBox(outward * 1.6f, 0.5f, box));
    EXPECT_TRUE(sphereHitsBox(outward * 1.4f, 0.5f, box));
    EXPECT_TRUE(sphereHitsBox({1.3f, 0, 0}, 0.1f, box));  // within the turned edge at x = sqrt 2
}

// A slab with no thickness (a flat floor, a level terrain) has faces without area; its sides must
// still bound it.
TEST(SphereTests, FlatAndMirroredBoxesStillBoundTheSphere) {
    const auto floor = cornersOf({0, 5, 0}, {10, 5, 10});
    EXPECT_TRUE(sphereHitsBox({5, 6, 5}, 1.5f, floor));
    EXPECT_FALSE(sphereHitsBox({5, 7, 5}, 1.5f, floor));
    EXPECT_FALSE(sphereHitsBox({5, 3, 5}, 1.5f, floor));
    EXPECT_FALSE(sphereHitsBox({50, 5, 5}, 1.5f, floor));
    EXPECT_FALSE(sphereHitsBox({5, 5, -20}, 1.5f, floor));

    const auto point = cornersOf({3, 3, 3}, {3, 3, 3});
    EXPECT_TRUE(sphereHitsBox({3, 3, 4}, 1, point));
    EXPECT_FALSE(sphereHitsBox({3, 3, 9}, 1, point));
    EXPECT_FALSE(sphereHitsBox({9, 3, 3}, 1, point));
    EXPECT_FALSE(sphereHitsBox({3, 9, 3}, 1, point));

    const auto mirrored = cornersOf({0, 0, 0}, {2, 2, 2}, math::matrixScaling(-1, 1, 1));
    EXPECT_TRUE(sphereHitsBox({-1, 1, 1}, 0.1f, mirrored));
    EXPECT_FALSE(sphereHitsBox({1.5f, 1, 1}, 1, mirrored));
    EXPECT_FALSE(sphereHitsBox({-3.5f, 1, 1}, 1, mirrored));
}

}  // namespace
