/*
 * Tests PointManager, which reads a waypoint file into positions, links, yaws and order names, and
 * the script commands and fields that read those waypoints for a pawn. WaypointFixture writes each
 * points file under data/ and loads it through the engine. WaypointCommandsTest adds a pawn, a
 * script and current waypoint 0 on top of the kLoop points, so commands act on that pawn's
 * waypoint. The tests cover scaling and grounding, the fixed answers for a missing waypoint, blind
 * record parsing, reloading, the companion list file, each command, and the AI's closest-waypoint
 * choice.
 */
#include <cmath>
#include <numbers>

#include "PawnFixture.h"
#include "actors/PawnFrame.h"
#include "actors/PointManager.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Used as the default result handed to a command, and as a field's starting value, so a test can
// tell when nothing was written; it matches none of the expected results.
const skValue kUnset(12345);

// A loop of three waypoints under a world scale of 32 and offsets (10, 99, -5), written with heights
// the terrain overrides:
//   0 at (42, -5)   next 1, previous 2, order "PATROL", yaw 90
//   1 at (74, -5)   next 2, previous 0
//   2 at (10, 59)   next 0, previous 1
// and 3 at (10, 315), alone, next itself.
constexpr const char* kLoop = R"(10 99 -5
junk before the first record
POINT# 1 1000 0 90 1 2 PATROL
POINT# 2 0 0 45.5 2 0 NULL
POINT# 0 -30 2 0 0 1 NULL
POINT# 0 0 10 7 3 -1 NULL
)";

class WaypointFixture : public PawnFixture {
protected:
    // A fresh PointManager is built for each test, with the list flag off, so no companion .lst
    // file is needed.
    void SetUp() override {
        PawnFixture::SetUp();
        engine->points = std::make_unique<PointManager>(false);
    }

    // The file is written under data/ but loaded by its bare name, so load looks the name up under
    // data/.
    bool loadPoints(const std::string& text, const std::string& name = "points.orv") {
        writeFile("data/" + name, text);
        return points().load(*engine, name);
    }

    PointManager& points() { return *engine->points; }
};

TEST_F(WaypointFixture, PointsFileScalesOffsetsAndSetsEveryPointOnTheGround) {
    ASSERT_TRUE(loadPoints(kLoop));
    ASSERT_EQ(points().count(), 4);
    // x is 1 × 32 + 10 = 42 and z is 0 × 32 − 5 = -5, while y is set to 0.
    EXPECT_EQ(points().position(0), (math::Vec3{42, 0, -5})) << "the file's y of 1000 is not used";
    EXPECT_EQ(points().position(1), (math::Vec3{74, 0, -5}));
    EXPECT_EQ(points().position(2), (math::Vec3{10, 0, 59}));
    EXPECT_EQ(points().next(0), 1);
    EXPECT_EQ(points().previous(0), 2);
    EXPECT_FLOAT_EQ(points().yaw(1), 45.5f) << "the yaw is kept as written";
    EXPECT_TRUE(points().hasOrder(0));
    EXPECT_EQ(points().orderName(0), "PATROL");
    EXPECT_FALSE(points().hasOrder(1)) << "NULL names no order";
    // A waypoint that exists starts free.
    for (int n = 0; n < points().count(); ++n) EXPECT_FALSE(points().isBusy(n)) << n;
}

// -1, and numbers the level does not have, all answer "none".
TEST_F(WaypointFixture, NoWaypointAnswersWithTheFixedNoneValues) {
    // A file with only the offsets line loads with no waypoints, so 0 and 4 are out of range here
    // just as the negatives are.
    ASSERT_TRUE(loadPoints("1 2 3\n"));
    EXPECT_EQ(points().count(), 0);
    for (const int n : {-1, 0, 4, -7}) {
        EXPECT_EQ(points().position(n), (math::Vec3{})) << n;
        EXPECT_EQ(points().next(n), -1) << n;
        EXPECT_EQ(points().previous(n), -1) << n;
        // A missing waypoint counts as busy and as having an order, yet its order name is empty.
        EXPECT_TRUE(points().isBusy(n)) << n;
        EXPECT_TRUE(points().hasOrder(n)) << n;
        EXPECT_EQ(points().orderName(n), "") << n;
        EXPECT_FLOAT_EQ(points().yaw(n), -1.0f) << n;
    }
}

TEST_F(WaypointFixture, RecordsReadBlindlyAndKeepWhatTheFileGives) {
    // The first record lacks its order name, so it takes the next "POINT#" as one and the second
    // record's fields are skipped as stray tokens; the last is cut short after its next.
    ASSERT_TRUE(loadPoints("0 0 0\nPOINT# 1 0 0 0 -1 -1\nPOINT# 2 0 0 0 -1 -1 NULL\nPOINT# 3 0 0 12 4"));
    ASSERT_EQ(points().count(), 2);
    EXPECT_EQ(points().orderName(0), "POINT#");
    // The last record gives x = 3 × 32 + 0 = 96, yaw 12 and next 4; its previous is never read and
    // stays -1.
    EXPECT_EQ(points().position(1), (math::Vec3{96, 0, 0}));
    EXPECT_FLOAT_EQ(points().yaw(1), 12.0f);
    EXPECT_EQ(points().next(1), 4);
    EXPECT_EQ(points().previous(1), -1);
    EXPECT_FALSE(points().hasOrder(1));
    EXPECT_EQ(points().next(points().next(1)), -1) << "a link beyond the list leads to no waypoint";
}

TEST_F(WaypointFixture, LoadingReplacesThePointsAndAMissingFileLeavesNone) {
    ASSERT_TRUE(loadPoints(kLoop));
    ASSERT_TRUE(loadPoints("0 0 0 POINT# 0 0 0 0 -1 -1 NULL", "other.orv"));
    EXPECT_EQ(points().count(), 1);
    // A missing file fails the load and also clears the waypoints loaded before.
    EXPECT_FALSE(points().load(*engine, "missing.orv"));
    EXPECT_EQ(points().count(), 0);
}

TEST_F(WaypointFixture, ThePointListFlagRequiresTheCompanionList) {
    // With the flag on, the load also needs points.orv.lst beside the points file, so the first
    // load fails.
    engine->points = std::make_unique<PointManager>(true);
    EXPECT_FALSE(loadPoints("0 0 0 POINT# 0 0 0 0 1 -1 NULL POINT# 1 0 0 0 -1 0 NULL"));
    writeFile("data/points.orv.lst", "0 7\n3 9\n");
    EXPECT_TRUE(points().load(*engine, "points.orv"));
    EXPECT_EQ(points().listTable(), (std::vector<int>{7, 9})) << "each row keeps its last number";
}

// A pawn at waypoint 0 of the loop, the game script loaded and the pawn current.
class WaypointCommandsTest : public WaypointFixture {
protected:
    void SetUp() override {
        WaypointFixture::SetUp();
        ASSERT_TRUE(loadPoints(kLoop));
        ASSERT_TRUE(loadBoxPawns({"walker"}));
        // STAY is declared so PointOrder can be shown to leave an order it has no reason to
        // change.
        ASSERT_TRUE(load("INIT [() { }]\nSTAY [() { }]"));
        // Makes the walker the pawn that the commands and fields act on.
        engine->currentPawn = 0;
        walker().ai.currentWaypoint = 0;
    }
    Pawn& walker() { return pawn(0); }
};

TEST_F(WaypointCommandsTest, QueriesOfPositionLinksYawAndBusy) {
    struct Case {
        const char* command;
        std::vector<skValue> arguments;
        skValue expected;
    };
    const Case cases[] = {
        {"PointPos", {skValue(1), skValue(0)}, skValue(74.0f)},
        {"PointPos", {skValue(2), skValue(2)}, skValue(59.0f)},
        {"PointPos", {skValue(-1), skValue(0)}, skValue(-1)},
        {"PointPos", {skValue(0), skValue(3)}, kUnset},
        {"GetNextPoint", {skValue(2)}, skValue(0)},
        {"GetNextPoint", {skValue(-1)}, skValue(-1)},
        {"GetPrevPoint", {skValue(0)}, skValue(2)},
        {"GetPrevPoint", {skValue(-1)}, skValue(-1)},
        {"IsPointBusy", {skValue(1)}, skValue(false)},
        {"IsPointBusy", {skValue(-1)}, skValue(true)},
        {"GetPointYaw", {skValue(0)}, skValue(90.0f)},
        {"GetPointYaw", {skValue(-1)}, skValue(-1.0f)},
    };
    for (const Case& c : cases) {
        const skValue result = command(c.command, c.arguments, kUnset);
        // Kinds are compared as well as values, because int -1 and float -1.0 compare equal as
        // floats.
        EXPECT_EQ(result.kind(), c.expected.kind()) << c.command << " " << c.arguments[0].asInt();
        EXPECT_EQ(result.asFloat(), c.expected.asFloat()) << c.command << " " << c.arguments[0].asInt();
    }
    // Waypoint 3's next is 3.
    int at = 3;
    for (int step = 0; step < 5; ++step) at = command("GetNextPoint", {skValue(at)}).asInt();
    EXPECT_EQ(at, 3) << "a waypoint linked to itself leads back to itself forever";
}

TEST_F(WaypointCommandsTest, FindBestPointTakesTheNeighbourNearestThePlayer) {
    struct Case {
        const char* what;
        int from;
        math::Vec3 player;
        int best;
    };
    const Case cases[] = {
        {"at the waypoint itself", 0, {42, 0, -5}, 0},
        {"nearer the next", 0, {70, 0, -5}, 1},
        {"nearer the previous", 0, {10, 0, 50}, 2},
        {"as near the next as the previous: the previous", 1, {26, 0, 27}, 0},
        {"no neighbours", 3, {0, 0, 0}, 3},
        {"no waypoint", -1, {0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        placePlayer(c.player);
        EXPECT_EQ(command("FindBestPoint", {skValue(c.from)}).asInt(), c.best) << c.what;
    }
}

TEST_F(WaypointCommandsTest, PointOrderCopiesTheWaypointsOrderIntoTheCallingScript) {
    command("PointOrder", {});
    EXPECT_EQ(script->order().view(), "PATROL");
    // Waypoint 1 has no order and -1 is no waypoint, so the script keeps the STAY set just before.
    for (const int waypoint : {1, -1}) {
        script->setOrder("STAY");
        walker().ai.currentWaypoint = waypoint;
        command("PointOrder", {});
        EXPECT_EQ(script->order().view(), "STAY") << waypoint;
    }
}

TEST_F(WaypointCommandsTest, WalkingToAWaypoint) {
    walker().setPosition({42, 0, 27});
    // From (42, 0, 27) to waypoint 0 at (42, 0, -5) is 32 along -z, so the velocity is that
    // direction times speed 4.
    const skValue distance = command("PawnToPoint", {skValue(0), skValue(4.0f)});
    EXPECT_EQ(distance.kind(), skValue::Kind::Float);
    EXPECT_FLOAT_EQ(distance.asFloat(), 32.0f);
    EXPECT_EQ(walker().velocity(), (math::Vec3{0, 0, -4}));

    walker().setVelocity({1, 2, 3});
    walker().setPosition({42, 0, -5});
    EXPECT_EQ(command("PawnToPoint", {skValue(0), skValue(4.0f)}).asFloat(), 0.0f);
    EXPECT_EQ(walker().velocity(), (math::Vec3{1, 2, 3})) << "standing on the waypoint leaves the velocity";

    // With no waypoint the answer is the int 0 and not a float.
    const skValue none = command("PawnToPoint", {skValue(-1), skValue(4.0f)});
    EXPECT_EQ(none.kind(), skValue::Kind::Int);
    EXPECT_EQ(none.asInt(), 0);

    command("AppearAtPoint", {skValue(2)});
    EXPECT_EQ(walker().position(), (math::Vec3{10, 0, 59}));
    // Waypoint -1 has the zero position, so the walker is moved to the origin.
    command("AppearAtPoint", {skValue(-1)});
    EXPECT_EQ(walker().position(), (math::Vec3{}));
}

TEST_F(WaypointCommandsTest, TurnToPointStepsTowardsTheWaypointFromBehind) {
    // Waypoint 1 lies along +x from here: the pawn faces it at yaw pi/2 + pi.
    walker().setPosition({0, 0, -5});
    // Starts 0.1 short of the facing yaw; a rate of -3 over a frame of 0.01 gives a step of 0.03,
    // leaving it 0.07 short.
    walker().setRotation(0, 1.5f * kPi - 0.1f, 0);
    engine->frameTime = 0.01;
    EXPECT_FLOAT_EQ(command("TurnToPoint", {skValue(-3.0f), skValue(1)}).asFloat(), 0.03f);
    EXPECT_FLOAT_EQ(walker().rotation().y, 1.5f * kPi - 0.07f);
}

TEST_F(WaypointCommandsTest, FieldsFollowTheLinksOfTheCurrentWaypoint) {
    // Current waypoint 0 has next 1 and previous 2; waypoint 2 at (10, 0, 59) lies 32 from here
    // along -x.
    walker().setPosition({42, 0, 59});
    EXPECT_EQ(field("nextPoint").asInt(), 1);
    EXPECT_EQ(field("prevPoint").asInt(), 2);
    // The previous waypoint, 2, lies 32 along -x: the pawn turns to yaw -pi/2.
    EXPECT_FLOAT_EQ(field("facePrevPoint").asFloat(), 32.0f);
    EXPECT_FLOAT_EQ(walker().rotation().y, -kPi / 2);

    walker().setRotation(0, 0.25f, 0);
    walker().ai.currentWaypoint = 3;  // it has no previous
    skValue value = kUnset;
    script->getField(skText("facePrevPoint"), skText(), value);
    // Waypoint 3 has no previous, so the field leaves the value and the rotation as they were.
    EXPECT_EQ(value.asInt(), kUnset.asInt());
    script->getField(skText("faceNextPoint"), skText(), value);
    EXPECT_EQ(value.asInt(), kUnset.asInt()) << "nothing sets the next-target slot";
    EXPECT_EQ(walker().rotation().y, 0.25f);
}

TEST_F(WaypointFixture, TheAIKeepsTheClosestOfItsWaypointAndItsNeighbours) {
    ASSERT_TRUE(loadPoints(kLoop));
    // The two scripts differ only in CreateAI's second argument, 0 for guard and -1 for lost, and
    // only guard is expected to find a closest waypoint.
    writePawnScript("guard", "INIT [() { CreateAI(1.0, 0, 1.0, 1.0); NewOrder(\"IDLE\"); }]\nIDLE [() { }]");
    writePawnScript("lost", "INIT [() { CreateAI(1.0, -1, 1.0, 1.0); NewOrder(\"IDLE\"); }]\nIDLE [() { }]");
    ASSERT_TRUE(loadBoxPawns({"guard", "lost"}));
    // The first update runs INIT, which creates the AI; later updates recompute the closest
    // waypoint from each new position.
    updatePawns(*engine);  // the scripts create the AI
    struct Case {
        const char* what;
        math::Vec3 at;
        int closest;
    };
    const Case cases[] = {
        {"beside the current one", {40, 0, -5}, 0},
        {"beside the next", {80, 0, -5}, 1},
        {"beside the previous", {10, 0, 60}, 2},
        {"as near the next as the previous: the previous", {74, 0, 59}, 2},
    };
    for (const Case& c : cases) {
        pawn(0).setPosition(c.at);
        pawn(1).setPosition(c.at);
        updatePawns(*engine);
        EXPECT_EQ(pawn(0).ai.closestWaypoint, c.closest) << c.what;
        EXPECT_EQ(pawn(1).ai.closestWaypoint, -1) << "without a current waypoint: " << c.what;
    }
}

}  // namespace
