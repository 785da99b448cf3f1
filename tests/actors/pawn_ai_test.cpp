/*
 * Tests PawnAI on its own, with no engine. The checks cover how watchPlayer sets the sight,
 * hearing and alert flags from the pawn's world matrix and the player's position and radius, and
 * that alert holds until setAlert clears it. They also check what create resets and how
 * closestWaypoint breaks ties between the current, next and previous waypoints.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "actors/PawnAI.h"
#include "math/Rotation.h"

namespace {

// Every watchPlayer call passes this radius, and it adds to how far the pawn can see.
constexpr float kPlayerRadius = 2.0f;

// Sees 10 units ahead; hears and senses only what touches it.
PawnAI watcher() {
    PawnAI ai;
    // The -1 is the starting waypoint, which matches the "no waypoint" value closestWaypoint
    // returns, and the final 0 is the owner.
    ai.create(0.5f, -1, 10.0f, 0.5f, 0);
    return ai;
}

struct SightCase {
    const char* what;
    float yaw;
    math::Vec3 player;
    bool seen;
};

TEST(PawnAI, SightReachesARangeAheadAlongTheLocalZAxis) {
    // The far limit of sight is 2 * 10 + 2 = 22 units ahead: a player 21.99 units ahead is seen
    // and one 22.01 units ahead is not. A player 10 units behind is outside it.
    const float beyondReach = 2 * 10.0f + kPlayerRadius + 0.01f;
    const SightCase cases[] = {
        {"exactly sight range ahead", 0.0f, {0, 0, 10}, true},
        {"just inside twice the range plus the radius", 0.0f, {0, 0, beyondReach - 0.02f}, true},
        {"twice the range plus the radius and a little", 0.0f, {0, 0, beyondReach}, false},
        {"behind", 0.0f, {0, 0, -10}, false},
        {"ahead after a quarter turn", std::numbers::pi_v<float> / 2, {10, 0, 0}, true},
        {"the old ahead after a quarter turn", std::numbers::pi_v<float> / 2, {0, 0, 10}, false},
    };
    for (const SightCase& c : cases) {
        PawnAI ai = watcher();
        // The yaw rotates the pawn's local z axis, so after a quarter turn "ahead" is +x and the
        // old +z point is no longer seen.
        ai.watchPlayer(math::matrixRotationY(c.yaw), {}, c.player, kPlayerRadius);
        EXPECT_EQ(ai.playerVisible, c.seen) << c.what;
        EXPECT_EQ(ai.alert, c.seen) << c.what;
    }
}

TEST(PawnAI, SightEndsTheWatchBeforeHearingAndHearingBeforeProximity) {
    PawnAI ai;
    ai.create(50.0f, -1, 10.0f, 30.0f, 0);
    // playerHeard is set beforehand, so the first watch can only leave it true if hearing is
    // skipped once the player is seen.
    ai.playerHeard = true;
    ai.watchPlayer(math::matrixIdentity(), {}, {0, 0, 10}, kPlayerRadius);
    EXPECT_TRUE(ai.playerVisible);
    EXPECT_TRUE(ai.playerHeard) << "hearing is not tested once the player is seen";

    ai.watchPlayer(math::matrixIdentity(), {}, {0, 0, -20}, kPlayerRadius);
    EXPECT_FALSE(ai.playerVisible);
    EXPECT_TRUE(ai.playerHeard);

    // At 40 units the player is beyond this pawn's hearing, but alert stays set from the earlier
    // sighting.
    ai.watchPlayer(math::matrixIdentity(), {}, {0, 0, -40}, kPlayerRadius);
    EXPECT_FALSE(ai.playerHeard);
    EXPECT_TRUE(ai.alert);
}

TEST(PawnAI, AlertStaysAfterThePlayerLeavesEverySphere) {
    PawnAI ai = watcher();
    ai.watchPlayer(math::matrixIdentity(), {}, {0, 0, 10}, kPlayerRadius);
    ASSERT_TRUE(ai.alert);
    // This point lies outside every sphere, yet alert holds; only setAlert clears it.
    ai.watchPlayer(math::matrixIdentity(), {}, {500, 0, 500}, kPlayerRadius);
    EXPECT_FALSE(ai.playerVisible);
    EXPECT_FALSE(ai.playerHeard);
    EXPECT_TRUE(ai.alert);
    ai.setAlert(false);
    EXPECT_FALSE(ai.alert);
}

TEST(PawnAI, CreatingClearsTheStateButKeepsWhatTheUpdateMeasures) {
    PawnAI ai;
    ai.state = 4;
    ai.alert = ai.alertedByPawn = ai.playerHeard = ai.playerVisible = true;
    // Here the second argument is the starting waypoint (7) and the last is the owner (5), and
    // create sets state and every flag below back to zero or false.
    ai.create(1.0f, 7, 2.0f, 3.0f, 5);
    EXPECT_EQ(ai.state, 0);
    EXPECT_FALSE(ai.alert);
    EXPECT_FALSE(ai.alertedByPawn);
    EXPECT_FALSE(ai.playerHeard);
    EXPECT_EQ(ai.currentWaypoint, 7);
    // After create there is no next target waypoint.
    EXPECT_EQ(ai.nextTargetWaypoint, -1);
    EXPECT_EQ(ai.owner, 5);
}

struct ClosestCase {
    const char* what;
    WaypointChoice current, next, previous;
    int closest;
};

TEST(PawnAI, ClosestWaypointPrefersThePreviousThenTheNextOnTies) {
    // The distances are from the origin. "All at one spot" is a three-way tie won by the previous
    // waypoint, and in "current ties with next" (both 5 units away on different axes) the next
    // waypoint wins. An empty choice takes no part, so with none at all the result is -1.
    const ClosestCase cases[] = {
        {"no waypoints at all", {}, {}, {}, -1},
        {"only the current one", {3, {50, 0, 0}}, {}, {}, 3},
        {"the next is nearer", {3, {50, 0, 0}}, {4, {10, 0, 0}}, {2, {90, 0, 0}}, 4},
        {"the previous is nearer", {3, {50, 0, 0}}, {4, {60, 0, 0}}, {2, {5, 0, 0}}, 2},
        {"all at one spot", {3, {5, 0, 0}}, {4, {5, 0, 0}}, {2, {5, 0, 0}}, 2},
        {"current ties with next", {3, {5, 0, 0}}, {4, {0, 5, 0}}, {}, 4},
    };
    for (const ClosestCase& c : cases) {
        EXPECT_EQ(closestWaypoint({}, c.current, c.next, c.previous), c.closest) << c.what;
    }
}

}  // namespace
