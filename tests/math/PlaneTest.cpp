/*
 * Checks the plane helpers against hand-worked planes: building one from three points or from a
 * point and normal, its value at points and directions, normalising, and where a line meets it.
 * Planes are compared term by term, with a looser bound on d than on the normal terms.
 */
#include "math/Plane.h"

#include "Near.h"

namespace {

using math::Plane;
using math::Vec3;
using mathtest::vectorsNear;

void expectPlaneNear(const Plane& actual, const Plane& expected) {
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.c, expected.c, 1e-6f);
    EXPECT_NEAR(actual.d, expected.d, 1e-5f);
}

TEST(Plane, FromPointsHasUnitNormalAndPassesThroughThePoints) {
    struct Case {
        const char* name;
        Vec3 p1, p2, p3;
        Plane expected;
    };
    // The second case swaps the last two points of the first and the expected plane flips sign, so
    // the winding order decides which side the normal faces.
    const Case cases[] = {
        {"floor at y = 2, facing up", {0, 2, 0}, {0, 2, 1}, {1, 2, 0}, {0, 1, 0, -2}},
        {"same points, other winding, facing down", {0, 2, 0}, {1, 2, 0}, {0, 2, 1}, {0, -1, 0, 2}},
        {"wall at x = -3, facing +x", {-3, 0, 0}, {-3, 5, 0}, {-3, 0, 5}, {1, 0, 0, 3}},
        {"diagonal through (1, 0, 0), (0, 1, 0), (0, 0, 1)",
         {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.57735027f, 0.57735027f, 0.57735027f, -0.57735027f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Plane plane = math::planeFromPoints(c.p1, c.p2, c.p3);
        expectPlaneNear(plane, c.expected);
        // Each input point must give zero, showing the plane passes through it whichever way the
        // normal points.
        for (const Vec3 p : {c.p1, c.p2, c.p3}) EXPECT_NEAR(math::planeDotCoord(plane, p), 0, 1e-6f);
    }
}

TEST(Plane, FrontFacingTriangleFacesItsViewer) {
    // Clockwise as seen from a viewer at z = -10 looking along +z (left-handed, y up, x right).
    const Plane plane = math::planeFromPoints({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    EXPECT_GT(math::planeDotCoord(plane, {0, 0, -10}), 0);
}

TEST(Plane, CollinearPointsGiveAZeroNormal) {
    const Plane plane = math::planeFromPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    // Three points on one line span no plane; the result must equal a default-constructed Plane
    // exactly.
    EXPECT_EQ(plane, Plane{});
}

TEST(Plane, SignedDistanceOfPoints) {
    const Plane floor = math::planeFromPoints({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    struct Case {
        Vec3 point;
        float distance;
    };
    // The floor is y - 2 = 0, so (5, 7, -3) gives 7 - 2 = 5 and (-1, -1, 9) gives -1 - 2 = -3.
    const Case cases[] = {{{5, 7, -3}, 5}, {{0, 2, 0}, 0}, {{-1, -1, 9}, -3}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(math::planeDotCoord(floor, c.point), c.distance);
        // The same point as a 4-vector with w = 1 must give the same value, since w is the factor
        // on d.
        EXPECT_FLOAT_EQ(math::planeDot(floor, {c.point.x, c.point.y, c.point.z, 1}), c.distance);
    }
    // A direction has no position: only its component along the normal counts.
    EXPECT_FLOAT_EQ(math::planeDotNormal(floor, {5, 7, -3}), 7);
}

TEST(Plane, FromPointNormalKeepsTheNormalAsGiven) {
    const Plane plane = math::planeFromPointNormal({1, 2, 3}, {0, 0, 2});
    // The normal (0, 0, 2) is kept unscaled, so d = -(2 * 3) = -6 from the point's z of 3.
    EXPECT_EQ(plane, (Plane{0, 0, 2, -6}));
    expectPlaneNear(math::planeNormalize(plane), {0, 0, 1, -3});
}

TEST(Plane, NormalizeScalesAllFourTerms) {
    // Dividing by the normal's length sqrt(9 + 16) = 5 gives (0.6, 0, 0.8, 2); a zero normal
    // leaves the plane unchanged rather than dividing by zero.
    expectPlaneNear(math::planeNormalize({3, 0, 4, 10}), {0.6f, 0, 0.8f, 2});
    EXPECT_EQ(math::planeNormalize({0, 0, 0, 5}), (Plane{0, 0, 0, 5}));
}

TEST(Plane, LineIntersection) {
    const Plane floor{0, 1, 0, -2};
    struct Case {
        const char* name;
        Vec3 p1, p2, hit;
    };
    // The last case meets the floor past p2: y falls from 10 to 6, so y = 2 lies at t = 2, where z
    // = 3 * 2 = 6, so the line is not cut off at its end points.
    const Case cases[] = {
        {"segment crossing", {1, 5, 1}, {1, -1, 1}, {1, 2, 1}},
        {"slanted", {0, 4, 0}, {2, 0, 4}, {1, 2, 2}},
        {"beyond the segment", {0, 10, 0}, {0, 6, 3}, {0, 2, 6}},
    };
    for (const Case& c : cases) {
        const auto hit = math::planeIntersectLine(floor, c.p1, c.p2);
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_TRUE(vectorsNear(*hit, c.hit)) << c.name;
    }
    // A line with no run along the normal gives no hit, whether it lies off the plane, in it, or
    // is a single point.
    EXPECT_FALSE(math::planeIntersectLine(floor, {0, 5, 0}, {3, 5, 3}).has_value()) << "parallel";
    EXPECT_FALSE(math::planeIntersectLine(floor, {0, 2, 0}, {3, 2, 3}).has_value()) << "in the plane";
    EXPECT_FALSE(math::planeIntersectLine(floor, {1, 1, 1}, {1, 1, 1}).has_value()) << "no line";
}

} // namespace
