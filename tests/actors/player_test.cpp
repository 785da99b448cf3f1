#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "actors/Player.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kGround = 5.0f;
constexpr float kRadius = 8.0f;

void expectNear(math::Vec3 actual, math::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

float flatGround(float, float) { return kGround; }

// A player standing on flat ground, facing `yaw`, with look and side already turned to it.
Player standingPlayer(float yaw = 0.0f) {
    Player player;
    player.setRotation(0, yaw, 0);
    player.update(0.0f, flatGround);
    return player;
}

struct StanceCase {
    const char* name;
    bool crouching;
    bool jumping;
    float expectedHeight;  // above the ground, after one update of 0.5 s
};

TEST(PlayerUpdate, StandsARadiusAboveTheGroundAQuarterWhenCrouchingAndJumpsFromFullHeight) {
    const float lift = std::sin(0.5f) * 10.0f;
    const StanceCase cases[] = {
        {"standing", false, false, kRadius},
        {"crouching", true, false, kRadius / 4},
        {"jumping while crouched", true, true, kRadius + lift},
    };
    for (const StanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        player.setPosition({3, 100, 4});
        player.crouching = c.crouching;
        player.jumping = c.jumping;
        player.update(0.5f, flatGround);
        expectNear(player.position(), {3, kGround + c.expectedHeight, 4});
    }
}

// The arc is half a sine wave of height 10; the first update past pi lands the player on the ground.
TEST(PlayerUpdate, JumpFollowsHalfASineAndLandsOnTheFirstUpdatePastPi) {
    Player player = standingPlayer();
    player.jumping = true;
    for (int frame = 1; frame <= 6; ++frame) {
        player.update(0.5f, flatGround);
        EXPECT_NEAR(player.position().y, kGround + kRadius + std::sin(0.5f * frame) * 10.0f, 1e-4f) << frame;
        EXPECT_TRUE(player.jumping);
    }
    player.update(0.5f, flatGround);  // 3.5 s: past pi
    EXPECT_FALSE(player.jumping);
    EXPECT_EQ(player.jumpTime, 0.0f);
    EXPECT_NEAR(player.position().y, kGround + kRadius, 1e-5f);
}

TEST(PlayerUpdate, JumpThatIsCalledOffOrOutlastedStartsAgainFromTheGround) {
    Player player = standingPlayer();
    player.jumping = true;
    player.update(1.0f, flatGround);
    player.jumping = false;  // a script lets go mid-arc
    player.update(0.1f, flatGround);
    EXPECT_NEAR(player.position().y, kGround + kRadius, 1e-5f);
    player.jumping = true;
    player.update(0.1f, flatGround);
    EXPECT_NEAR(player.position().y, kGround + kRadius + std::sin(0.1f) * 10.0f, 1e-4f);

    // One frame long enough to carry the arc past a whole wave, where the sine is positive again,
    // still ends the jump.
    player.update(7.0f, flatGround);
    EXPECT_FALSE(player.jumping);
    EXPECT_NEAR(player.position().y, kGround + kRadius, 1e-5f);
}

struct MoveCase {
    const char* name;
    float yaw;
    bool strafe;
    float speed;
    math::Vec3 expectedStep;  // after 0.25 s
};

// Left-handed, y up: yaw 0 looks along +z with +x on the right; a quarter turn looks along +x with
// -z on the right.
TEST(PlayerUpdate, WalksAlongTheLookAndStrafesToTheRightForTheFrameTime) {
    const MoveCase cases[] = {
        {"walk at yaw 0", 0.0f, false, 40.0f, {0, 0, 10}},
        {"walk at a quarter turn", kPi / 2, false, 40.0f, {10, 0, 0}},
        {"walk backwards", 0.0f, false, -40.0f, {0, 0, -10}},
        {"strafe at yaw 0", 0.0f, true, 40.0f, {10, 0, 0}},
        {"strafe at a quarter turn", kPi / 2, true, 40.0f, {0, 0, -10}},
        {"strafe left at a quarter turn", kPi / 2, true, -40.0f, {0, 0, 10}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Player player = standingPlayer(c.yaw);
        const math::Vec3 start = player.position();
        c.strafe ? player.strafe(c.speed) : player.walk(c.speed);
        player.update(0.25f, flatGround);
        expectNear(player.position(), start + c.expectedStep);
        // The velocity lasts one frame.
        player.update(0.25f, flatGround);
        expectNear(player.position(), start + c.expectedStep);
    }
}

TEST(PlayerUpdate, LastMovementOfAFrameCountsAndNoVelocityLiftsThePlayer) {
    Player player = standingPlayer();
    player.walk(100);
    player.strafe(50);
    player.update(0.1f, flatGround);
    expectNear(player.position(), {5, kGround + kRadius, 0});

    player.setVelocity({0, 500, 0});
    player.update(0.1f, flatGround);
    expectNear(player.position(), {5, kGround + kRadius, 0});
}

TEST(PlayerUpdate, FollowsTheGroundWhereTheMoveEnds) {
    Player player = standingPlayer();
    const auto slope = [](float x, float z) { return x * 0.5f + z * 0.25f; };
    player.setPosition({2, 0, 4});
    player.walk(10);
    player.update(1.0f, slope);
    expectNear(player.position(), {2, slope(2, 14) + kRadius, 14});
}

// Each update records the position it starts from, then moves on one slot; 151 slots in a ring.
TEST(PlayerUpdate, HistoryRingRecordsEachUpdateAndWrapsAfterTheLastSlot) {
    Player player;
    for (int update = 0; update < 150; ++update) {
        player.setPosition({static_cast<float>(update), 0, 0});
        player.update(0.0f, flatGround);
    }
    EXPECT_EQ(player.historyIndex, 150);
    EXPECT_EQ(player.positionHistory[149].x, 149.0f);
    const int expectedIndices[] = {0, 1};
    for (const int expected : expectedIndices) {
        player.setPosition({1000.0f + static_cast<float>(expected), 0, 0});
        player.update(0.0f, flatGround);
        EXPECT_EQ(player.historyIndex, expected);
    }
    EXPECT_EQ(player.positionHistory[150].x, 1000.0f);
    EXPECT_EQ(player.positionHistory[0].x, 1001.0f);  // the first entry, overwritten
    EXPECT_EQ(player.positionHistory[1].x, 1.0f);
}

}  // namespace
