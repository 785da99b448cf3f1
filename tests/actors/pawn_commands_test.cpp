/*
 * Drives the pawn script bindings through the game script's fields and commands on two box pawns.
 * Each read or write reaches the pawn indexed by engine->currentPawn, or a pawn given by number.
 * When a field or command has nothing to give, it leaves the value it was handed untouched. Tests
 * detect this by passing kUnset as the default and checking that it comes back unchanged.
 */
#include <cmath>
#include <numbers>

#include "PawnFixture.h"
#include "models/AnimationController.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Two box pawns at the origin and the game script loaded; pawn 0 is current.
class PawnCommandsTest : public PawnFixture {
protected:
    void SetUp() override {
        PawnFixture::SetUp();
        // The pawns are loaded before the game script, and pawn 0 is made current for every test.
        ASSERT_TRUE(loadBoxPawns({"first", "second"}));
        ASSERT_TRUE(load("INIT [() { }]"));
        engine->currentPawn = 0;
    }
    Pawn& current() { return pawn(0); }
};

// A distinct value: any command that produces no result hands it back unchanged, so comparing its
// asInt shows that nothing was written.
const skValue kUnset(12345);

TEST_F(PawnCommandsTest, FieldsReadAndWriteTheCurrentPawn) {
    engine->currentPawn = 1;
    Pawn& pawn1 = pawn(1);
    pawn1.setPosition({1, 2, 3});
    pawn1.setRotation(0, 0.5f, 0);
    // The hit flag is set with bone 7, and the reads below each consume it: Hit gives true then
    // false, and lastHitBone gives 7 then -1.
    pawn1.hit = {true, 7, {}, {}};
    pawn1.onScreen = true;
    EXPECT_EQ(field("pawnRef").asInt(), 1);
    EXPECT_EQ(field("pawnName").asText(), skText("second"));
    EXPECT_FLOAT_EQ(field("pawnY").asFloat(), 2.0f);
    EXPECT_FLOAT_EQ(field("pawnYaw").asFloat(), 0.5f);
    // pawnVisible reports onScreen as an int, not the visible flag.
    EXPECT_EQ(field("pawnVisible").asInt(), 1);
    // Hits are consumed by the read that sees them.
    EXPECT_TRUE(field("Hit").asBool());
    EXPECT_FALSE(field("Hit").asBool());
    EXPECT_EQ(field("lastHitBone").asInt(), 7);
    EXPECT_EQ(field("lastHitBone").asInt(), -1);

    // The script declares its own pawnX and writes 40 to it. The binding still reads the pawn's x,
    // and the other writes set the AI, collision, flying and hit-effect fields of pawn 1.
    ASSERT_TRUE(load("pawnX [0]\nINIT [() { Visible = false; Flying = 1; setCollide = false; setAIState = 4; "
                     "newPoint = 9; setAlert = true; hitEffect = 2; pawnX = 40; }]"));
    script->runOrder();
    EXPECT_FALSE(pawn1.visible);
    EXPECT_TRUE(pawn1.flying);
    EXPECT_FALSE(pawn1.collide);
    EXPECT_EQ(pawn1.ai.state, 4);
    EXPECT_EQ(pawn1.ai.currentWaypoint, 9);
    EXPECT_TRUE(pawn1.ai.alert);
    EXPECT_EQ(pawn1.hitEffect, 2);
    EXPECT_FLOAT_EQ(pawn1.position().x, 1.0f) << "pawnX can only be read";
    EXPECT_EQ(field("pawnX").asFloat(), 1.0f);
    EXPECT_EQ(field("AIState").asInt(), 4);
    EXPECT_EQ(field("currentPoint").asInt(), 9);
    EXPECT_EQ(field("nextPoint").asInt(), -1);
    EXPECT_EQ(field("prevPoint").asInt(), -1);
    EXPECT_TRUE(field("Alert").asBool());
    EXPECT_FALSE(field("Collide").asBool());
    EXPECT_FALSE(current().flying) << "pawn 0 was not current";
}

TEST_F(PawnCommandsTest, FieldsTowardsThePlayer) {
    placePlayer({0, 0, 0});
    skValue yaw = field("yawToPlayer");
    // With the player on the pawn's spot the field is the int 0, not a float.
    EXPECT_EQ(yaw.kind(), skValue::Kind::Int) << "standing on the player there is no direction";
    EXPECT_EQ(yaw.asInt(), 0);

    engine->player->setPosition({3, 0, 3});
    yaw = field("yawToPlayer");
    EXPECT_EQ(yaw.kind(), skValue::Kind::Float);
    // The player is at (3, 0, 3), so the yaw is atan2(3, 3) = pi / 4.
    EXPECT_FLOAT_EQ(yaw.asFloat(), kPi / 4);
    EXPECT_EQ(current().rotation().y, 0.0f) << "reading the yaw does not turn the pawn";

    // facePlayer returns the distance, sqrt(3 * 3 + 3 * 3) = sqrt(18), and, unlike yawToPlayer,
    // turns the pawn to pi / 4.
    EXPECT_FLOAT_EQ(field("facePlayer").asFloat(), std::sqrt(18.0f));
    EXPECT_FLOAT_EQ(current().rotation().y, kPi / 4);
}

TEST_F(PawnCommandsTest, FieldsFacingAWaypointGiveNoResultWithoutWaypoints) {
    current().setRotation(0, 0.25f, 0);
    for (const char* name : {"facePrevPoint", "faceNextPoint"}) {
        // With no waypoints neither field writes a value, and the pawn's yaw of 0.25 stays as it
        // was.
        skValue value = kUnset;
        script->getField(skText(name), skText(), value);
        EXPECT_EQ(value.asInt(), kUnset.asInt()) << name;
    }
    EXPECT_EQ(current().rotation().y, 0.25f);
}

TEST_F(PawnCommandsTest, WithoutACurrentPawnFieldsAreNoneAndCommandsDoNothing) {
    engine->currentPawn = -1;
    EXPECT_EQ(field("pawnRef").asInt(), -1);
    EXPECT_EQ(field("currentPoint").asInt(), -1);
    EXPECT_FALSE(field("Hit").asBool());
    EXPECT_EQ(field("pawnName").asText(), skText());
    // Even with no current pawn, pawnX still comes back as a float.
    EXPECT_EQ(field("pawnX").kind(), skValue::Kind::Float);
    EXPECT_EQ(command("PlayerHeard", {}, kUnset).asInt(), kUnset.asInt());
    command("Move", {skValue(5.0f)});
    command("CreateAI", {skValue(1.0f), skValue(-1), skValue(2.0f), skValue(3.0f)});
    // Move and CreateAI reach no pawn, so pawn 0 keeps a zero velocity and no AI.
    EXPECT_EQ(pawn(0).velocity(), (math::Vec3{}));
    EXPECT_FALSE(pawn(0).aiEnabled);
    EXPECT_FALSE(quitPosted());
}

TEST_F(PawnCommandsTest, MovementCommandsSetTheVelocityAndTurnsTheAngles) {
    // The half-second frame does not scale these velocities: Move 4 gives a speed of exactly 4
    // along look.
    engine->smoothedFrameTime = 0.5;
    current().setRotation(0, kPi / 2, 0);
    current().integrate(0, false);  // look follows the yaw: +x
    const struct {
        const char* command;
        std::vector<skValue> arguments;
        math::Vec3 velocity;
    } moves[] = {
        {"Move", {skValue(4.0f)}, {4, 0, 0}},
        {"Strafe", {skValue(2.0f)}, {0, 0, -2}},
        {"SetVelocity", {skValue(1.0f), skValue(2.0f), skValue(3.0f)}, {1, 2, 3}},
        {"FlyMove", {skValue(3.0f), skValue(2.0f), skValue(1.0f)}, {3, 2, 1}},
    };
    for (const auto& move : moves) {
        command(move.command, move.arguments);
        const math::Vec3 v = current().velocity();
        EXPECT_NEAR(v.x, move.velocity.x, 1e-5f) << move.command;
        EXPECT_NEAR(v.y, move.velocity.y, 1e-5f) << move.command;
        EXPECT_NEAR(v.z, move.velocity.z, 1e-5f) << move.command;
    }

    command("SetPawnRotation", {skValue(0.0f), skValue(1.0f), skValue(0.0f)});
    // Turn adds radians to the yaw set just before: 1 + 0.2 = 1.1.
    command("Turn", {skValue(0.2f)});
    EXPECT_FLOAT_EQ(current().rotation().y, 1.1f);
    command("TurnDegrees", {skValue(90.0f)});
    EXPECT_NEAR(current().rotation().y, 1.1f + kPi / 4, 1e-5f);
    // SetRotation takes degrees, so 180 gives pi.
    command("SetRotation", {skValue(0.0f), skValue(180.0f), skValue(0.0f)});
    EXPECT_NEAR(current().rotation().y, kPi, 1e-5f);
    command("PositionPawn", {skValue(7.0f), skValue(8.0f), skValue(9.0f)});
    EXPECT_EQ(current().position(), (math::Vec3{7, 8, 9}));
    // CPMove leaves the position where PositionPawn put it.
    command("CPMove", {});
    EXPECT_EQ(current().position(), (math::Vec3{7, 8, 9}));
}

TEST_F(PawnCommandsTest, TurningTowardsATargetStepsWithoutOvershooting) {
    engine->frameTime = 0.01;
    placePlayer({0, 0, -10});  // the target yaw is atan2(0, -10) + pi = 2 pi
    const float target = 2 * kPi;
    current().setRotation(0, target - 0.1f, 0);
    // The step is 3 x 0.01 = 0.03 radians towards the target, taking the yaw from 2 pi - 0.1 to 2
    // pi - 0.07.
    const skValue step = command("TurnToPlayer", {skValue(-3.0f)});
    EXPECT_FLOAT_EQ(step.asFloat(), 0.03f);
    EXPECT_FLOAT_EQ(current().rotation().y, target - 0.07f);

    engine->frameTime = 1.0;
    // A one-second frame would allow a 3-radian step, but the step stops at the 0.07 left, so the
    // yaw lands on the target exactly.
    EXPECT_NEAR(command("TurnToPlayer", {skValue(-3.0f)}).asFloat(), 0.07f, 1e-5f);
    EXPECT_NEAR(current().rotation().y, target, 1e-5f);

    current().setRotation(0, target, 0);
    EXPECT_EQ(command("TurnToPlayer", {skValue(-3.0f)}, kUnset).asInt(), kUnset.asInt())
        << "already facing the target: no result";
    engine->player->setPosition(current().position());
    // The target point (0, 0, 0) is the pawn's own position, so there is no direction to turn to.
    EXPECT_EQ(command("TurnToPos", {skValue(-3.0f), skValue(0.0f), skValue(0.0f), skValue(0.0f)}, kUnset).asInt(),
              kUnset.asInt())
        << "standing on the target: no result";
}

TEST_F(PawnCommandsTest, AICommandsReachTheCurrentPawnOrEveryPawnWithAI) {
    // CreateAI gives only the current pawn AI, so pawn 1 stays without it.
    command("CreateAI", {skValue(5.0f), skValue(-1), skValue(10.0f), skValue(20.0f)});
    ASSERT_TRUE(current().aiEnabled);
    EXPECT_FALSE(pawn(1).aiEnabled);
    command("AlertAllAI", {});
    EXPECT_TRUE(current().ai.alert);
    EXPECT_TRUE(command("AlertedByPawn", {}).asBool());
    EXPECT_FALSE(pawn(1).ai.alert) << "a pawn without AI is not alerted";
    EXPECT_FALSE(pawn(1).ai.alertedByPawn);

    current().ai.playerDistanceSq = 100.0f;
    // With a squared distance of 100, a range of 10.5 (squared 110.25) is in reach, while 10
    // (squared exactly 100) gives no result, so equality is out of range.
    EXPECT_TRUE(command("PlayerRange", {skValue(10.5f)}).asBool());
    EXPECT_EQ(command("PlayerRange", {skValue(10.0f)}, kUnset).asInt(), kUnset.asInt()) << "out of range: no result";
    placePlayer({3, 0, 4});
    // The squared distance is worked out from the positions, 3 * 3 + 4 * 4 = 25, not taken from
    // the stored 100.
    EXPECT_FLOAT_EQ(command("GetSquaredDist", {}).asFloat(), 25.0f);
    EXPECT_FALSE(command("PlayerHeard", {}).asBool());
}

TEST_F(PawnCommandsTest, CommandsOnAnyPawnByNumber) {
    command("PositionPawnRef", {skValue(1), skValue(4.0f), skValue(5.0f), skValue(6.0f)});
    command("SetPawnRotationRef", {skValue(1), skValue(0.0f), skValue(0.75f), skValue(0.0f)});
    EXPECT_EQ(pawn(1).position(), (math::Vec3{4, 5, 6}));
    EXPECT_FLOAT_EQ(command("PawnRefX", {skValue(1)}).asFloat(), 4.0f);
    EXPECT_FLOAT_EQ(command("PawnRefY", {skValue(1)}).asFloat(), 5.0f);
    EXPECT_FLOAT_EQ(command("PawnRefZ", {skValue(1)}).asFloat(), 6.0f);
    EXPECT_FLOAT_EQ(command("GetPawnRefYaw", {skValue(1)}).asFloat(), 0.75f);
    EXPECT_EQ(current().position(), (math::Vec3{}));
    // Index 2 equals the pawn count, so it is outside the list like -1 and 1000: reads give no
    // result and the writes change no pawn.
    for (const int outside : {-1, 2, 1000}) {
        EXPECT_EQ(command("PawnRefX", {skValue(outside)}, kUnset).asInt(), kUnset.asInt()) << outside;
        command("PositionPawnRef", {skValue(outside), skValue(1.0f), skValue(1.0f), skValue(1.0f)});
    }
}

TEST_F(PawnCommandsTest, TraceToActorNamesTheLastCollidingPawnTheReachTouches) {
    placePlayer({0, 1, 30});
    // Each pawn is integrated and its bounds updated so that the world boxes sit at the set
    // positions before the traces.
    pawn(0).integrate(0, false);
    pawn(0).updateBounds(pawn(0).world());
    pawn(1).setPosition({0, 0, 20});
    pawn(1).integrate(0, false);
    pawn(1).updateBounds(pawn(1).world());
    const struct {
        float a, b, c;
        const char* name;
    } traces[] = {
        {1, 2, 3, "NULL"},       // reaches no pawn
        {5, 5, 40, "second"},    // both in reach: the last wins
        {40, 5, 5, "second"},
        {40, 40, 5, "NULL"},     // no single largest: the reach is 0
        {12, 1, 1, "second"},    // only the nearer one
    };
    for (const auto& t : traces) {
        const skValue name = command("TraceToActor", {skValue(t.a), skValue(t.b), skValue(t.c)});
        EXPECT_EQ(name.asText(), skText(t.name)) << t.a << " " << t.b << " " << t.c;
    }
    // Once pawn 1 stops colliding, the same reach names pawn 0.
    pawn(1).collide = false;
    EXPECT_EQ(command("TraceToActor", {skValue(5.0f), skValue(5.0f), skValue(40.0f)}).asText(), skText("first"));
}

TEST_F(PawnCommandsTest, CollidedPawnGivesTheYawTowardsAnotherPawnItTouches) {
    pawn(1).setPosition({0, 0, 100});
    // A pawn far away gives the int -1 rather than a float yaw.
    EXPECT_EQ(command("CollidedPawn", {}).kind(), skValue::Kind::Int);
    EXPECT_EQ(command("CollidedPawn", {}).asInt(), -1);
    pawn(1).setPosition({1, 0, 0});
    // Pawn 1 at (1, 0, 0) lies along +x, which is a yaw of pi / 2.
    EXPECT_FLOAT_EQ(command("CollidedPawn", {}).asFloat(), kPi / 2);
    pawn(1).setPosition({0, 0, 0});
    EXPECT_EQ(command("CollidedPawn", {}).asInt(), -1) << "on the same spot there is no direction";
}

TEST_F(PawnCommandsTest, OrientationTowardsThePlayerFromAPointOrABone) {
    placePlayer({0, 0, 5});
    const skValue onPlayer = command("GetOrientToPos", {skValue(0.0f), skValue(0.0f), skValue(5.0f)});
    // The point equals the player's position, so there is no direction and the result is an int.
    EXPECT_EQ(onPlayer.kind(), skValue::Kind::Int);
    // From (-5, 0, 5) the player at (0, 0, 5) lies along +x, so the result is pi / 2.
    EXPECT_FLOAT_EQ(command("GetOrientToPos", {skValue(-5.0f), skValue(0.0f), skValue(5.0f)}).asFloat(), kPi / 2);
    current().setRotation(0, 0.25f, 0);
    // The player lies straight ahead along +z, a yaw of 0, and the result is that yaw less the
    // pawn's own 0.25.
    EXPECT_FLOAT_EQ(command("BoneYawToPlayer", {skValue(skText("any"))}).asFloat(), -0.25f);
}

TEST_F(PawnCommandsTest, CameraLooksAtAPawnFromItsPlaceInThePawnsFile) {
    placePlayer({});
    command("PositionPawn", {skValue(50.0f), skValue(0.0f), skValue(0.0f)});  // the reference stays
    command("CamLookAtPawn", {skValue(0.0f), skValue(2.0f), skValue(-5.0f), skValue(0.0f), skValue(1.0f),
                              skValue(0.0f)});
    // The camera offsets are added to the pawn's place in the pawns file (the origin), not to the
    // (50, 0, 0) that PositionPawn set.
    EXPECT_EQ(engine->player->cameraPosition, (math::Vec3{0, 2, -5}));
    EXPECT_EQ(engine->player->cameraTarget, (math::Vec3{0, 1, 0}));
    EXPECT_EQ(engine->cameraMode, 1);
}

TEST_F(PawnCommandsTest, AnimationCommandsDriveThePawnsOwnTracks) {
    // This reference is to pawn 0's own controller and is read after each command.
    const AnimationController& controller = *current().tracks().controller();
    command("PlayAnimation", {skValue(0), skValue(2.0f), skValue(1.0f), skValue(true)});
    EXPECT_TRUE(controller.track(0).enabled);
    EXPECT_FLOAT_EQ(controller.track(0).speed, 2.0f);
    // The second track gets the blend weight 0.25, and the first keeps 1 - 0.25 = 0.75.
    command("BlendAnimation", {skValue(0), skValue(1), skValue(1.5f), skValue(0.25f)});
    EXPECT_FLOAT_EQ(controller.track(0).weight, 0.75f);
    EXPECT_FLOAT_EQ(controller.track(1).weight, 0.25f);
    EXPECT_TRUE(controller.track(1).enabled);
    EXPECT_FALSE(pawn(1).tracks().controller()->track(0).enabled) << "every pawn has its own controller";
    command("DisableAllTracks", {});
    EXPECT_FALSE(controller.track(0).enabled);
    EXPECT_FALSE(controller.track(1).enabled);

    // With 3 the bone query gives no result, while with 1 it gives a float.
    EXPECT_EQ(command("BonePos", {skValue(skText("Body")), skValue(3)}, kUnset).asInt(), kUnset.asInt());
    EXPECT_EQ(command("BonePos", {skValue(skText("Body")), skValue(1)}).kind(), skValue::Kind::Float);
}

}  // namespace
