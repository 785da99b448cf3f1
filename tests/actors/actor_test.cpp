#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "actors/Player.h"
#include "core/Frustum.h"
#include "math/Rotation.h"
#include "math/Transform.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void expectNear(math::Vec3 actual, math::Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct MoveCase {
    float yaw;
    math::Vec3 expectedPosition;
};

TEST(Actor, MovesAlongItsLookAfterIntegrating) {
    const MoveCase cases[] = {{0.0f, {0, 0, 10}}, {kPi / 2, {10, 0, 0}}, {kPi, {0, 0, -10}}};
    for (const MoveCase& c : cases) {
        Actor actor;
        actor.setRotation(0, c.yaw, 0);
        actor.integrate(0.0f, true);  // look follows the new yaw
        actor.setVelocity(actor.look() * 10.0f);
        actor.integrate(1.0f, true);
        expectNear(actor.position(), c.expectedPosition);
        EXPECT_NEAR(actor.world().m[3][2], c.expectedPosition.z, 1e-5f);
    }
}

TEST(Actor, PitchNearHalfPiLooksStraightDown) {
    Actor actor;
    actor.setRotation(1.5707f, 0, 0);  // just below a right angle: tan is huge and positive
    actor.integrate(0.0f, false);
    expectNear(actor.look(), {0, -1, 0}, 1e-4f);
}

TEST(Actor, SettersWaitForTheNextIntegrate) {
    Actor actor;
    actor.setVelocity({5, 0, 0});
    expectNear(actor.position(), {0, 0, 0});
    actor.setPosition({1, 2, 3});
    EXPECT_EQ(actor.world().m[3][0], 0.0f);
    actor.integrate(0.5f, false);  // no move: the velocity is not applied
    expectNear(actor.position(), {1, 2, 3});
    EXPECT_EQ(actor.world().m[3][0], 1.0f);
    expectNear(actor.velocity(), {5, 0, 0});  // owners clear it, not the integrate
}

TEST(Actor, FullTurnKeepsTheMatrixButNotTheAngle) {
    Actor actor;
    actor.setRotation(0, 0.3f, 0);
    actor.integrate(0, false);
    const math::Matrix before = actor.world();
    actor.turn(0, 2 * kPi, 0);
    actor.integrate(0, false);
    EXPECT_NEAR(actor.rotation().y, 0.3f + 2 * kPi, 1e-5f);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actor.world().m[r][c], before.m[r][c], 1e-5f);
    }
}

TEST(Actor, RollIsAppliedBeforePitchAndYaw) {
    Actor actor;
    actor.setRotation(kPi / 2, kPi / 2, kPi / 2);
    actor.integrate(0, false);
    // The local x axis: roll takes it to +y, pitch to +z, yaw to +x. Yaw first would end at -x.
    const math::Matrix& w = actor.world();
    expectNear({w.m[0][0], w.m[0][1], w.m[0][2]}, {1, 0, 0}, 1e-5f);
}

TEST(Actor, BoundsFollowTheWorldMatrixWithoutResorting) {
    Actor actor;
    actor.setLocalBounds({-1, 0, -2}, {1, 3, 2}, {0, 1.5f, 0}, 2.5f);
    actor.setPosition({10, 0, 0});
    actor.setRotation(0, kPi, 0);
    actor.integrate(0, false);
    actor.updateBounds(actor.world());
    expectNear(actor.worldBoxMin(), {11, 0, 2});  // a half turn swaps which corner is smallest
    expectNear(actor.worldBoxMax(), {9, 3, -2});
    expectNear(actor.worldSphereCentre(), {10, 1.5f, 0});
    expectNear(actor.worldCorners()[1], {11, 0, -2});  // (min x, min y, max z)
    EXPECT_EQ(actor.radius(), 2.5f);
}

TEST(Player, LevelValuesAndMovement) {
    Player player;
    EXPECT_EQ(player.radius(), 8.0f);
    EXPECT_EQ(player.cameraHeight, 2.0f);
    player.placeFromLevel({1, 2, 3}, 90.0f, 6.0f, 4.0f, 12.0f, 0.5f);
    expectNear(player.position(), {1, 2, 3});
    EXPECT_NEAR(player.rotation().y, kPi / 2, 1e-6f);
    EXPECT_EQ(player.radius(), 6.0f);
    expectNear(player.collisionExtent(), {3, 6, 3});
    EXPECT_EQ(player.headBobHeight, 0.5f);

    player.integrate(0, false);
    player.walk(100);
    player.strafe(50);  // the last movement call of a frame counts
    EXPECT_TRUE(player.moved);
    expectNear(player.velocity(), player.side() * 50.0f);
}

// The corner order the sphere test assumes is the one actors keep.
TEST(Actor, WorldCornersBoundItsBoxForTheSphereTest) {
    Actor actor;
    actor.setLocalBounds({-1, -2, -3}, {1, 2, 3}, {0, 0, 0}, 4);
    actor.updateBounds(math::matrixRotationY(0.5f) * math::matrixTranslation(10, 0, 0));
    const BoxCorners corners{actor.worldCorners(), 8};
    EXPECT_TRUE(sphereHitsBox({10, 0, 0}, 0.1f, corners));
    EXPECT_FALSE(sphereHitsBox({10, 2.5f, 0}, 0.4f, corners));
    EXPECT_TRUE(sphereHitsBox({10, 2.5f, 0}, 0.6f, corners));
}

// The head bob runs while the player moved this frame on foot; the camera's taking it consumes the
// move and marks a completed step for that frame only.
TEST(Player, GivesTheCameraItsPlaceAndTakesTheHeadBobBack) {
    const struct {
        bool moved, jumping, walking;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
    for (const auto& c : cases) {
        Player player;
        player.setPosition({1, 2, 3});
        player.moved = c.moved;
        player.jumping = c.jumping;
        const CameraSubject subject = player.cameraSubject();
        EXPECT_EQ(subject.walking, c.walking) << c.moved << c.jumping;
        EXPECT_EQ(subject.position, (math::Vec3{1, 2, 3}));
        EXPECT_EQ(subject.radius, player.radius());
        EXPECT_EQ(subject.cameraHeight, player.cameraHeight);
    }
    Player player;
    player.moved = true;
    player.headBobTaken(true);
    EXPECT_FALSE(player.moved);
    EXPECT_TRUE(player.stepping);
    player.headBobTaken(false);
    EXPECT_FALSE(player.stepping);
}

}  // namespace
