// Moving, turning and switching the current pawn, its AI, and placing any pawn by number.
#include "binding/PawnCommands.h"

#include <cmath>
#include <numbers>

#include "actors/PawnList.h"
#include "actors/Player.h"
#include "actors/PointManager.h"
#include "engine/Engine.h"
#include "math/Angles.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Pawn* current(const CommandCall& call) { return currentPawn(call.engine); }

// Without a pawn list every numbered command finds no pawn; with one, the list's find decides
// which index is a pawn.
Pawn* numbered(const CommandCall& call, int index) {
    return call.engine.pawns ? call.engine.pawns->find(index) : nullptr;
}

// Reads three float arguments in x, y, z order from `first` on; with `first` 1 it reads arguments
// 1, 2 and 3.
math::Vec3 vec3Args(const CommandCall& call, int first) {
    const float x = call.floatArg(first);
    const float y = call.floatArg(first + 1);
    const float z = call.floatArg(first + 2);
    return {x, y, z};
}

// Turn rates are multiplied by this smoothed frame time, so the angle turned per call grows with
// the frame's length.
float smoothedStep(const CommandCall& call) { return static_cast<float>(call.engine.smoothedFrameTime); }

void move(CommandCall& call) {
    const float speed = call.floatArg(0);
    // The velocity becomes the look vector scaled by `speed`, so a negative speed points it the
    // other way; strafe does the same with the side vector.
    if (Pawn* pawn = current(call)) pawn->setVelocity(pawn->look() * speed);
}

void strafe(CommandCall& call) {
    const float speed = call.floatArg(0);
    if (Pawn* pawn = current(call)) pawn->setVelocity(pawn->side() * speed);
}

void setVelocity(CommandCall& call) {
    const math::Vec3 velocity = vec3Args(call, 0);
    if (Pawn* pawn = current(call)) pawn->setVelocity(velocity);
}

void turn(CommandCall& call) {
    const float rate = call.floatArg(0);
    // `rate` is in radians per unit of time, and only the middle angle changes, the one the other
    // commands treat as yaw. A rate of 2 with a step of 0.016 turns by 0.032.
    if (Pawn* pawn = current(call)) pawn->turn(0.0f, rate * smoothedStep(call), 0.0f);
}

void turnDegrees(CommandCall& call) {
    const float rate = call.floatArg(0);
    // Works as turn does, with the rate in degrees: 90 with a step of 0.02 turns 1.8 degrees,
    // about 0.0314 radians.
    if (Pawn* pawn = current(call)) pawn->turn(0.0f, rate * math::kRadiansPerDegree * smoothedStep(call), 0.0f);
}

void setRotationDegrees(CommandCall& call) {
    const math::Vec3 angles = vec3Args(call, 0) * math::kRadiansPerDegree;
    if (Pawn* pawn = current(call)) pawn->setRotation(angles.x, angles.y, angles.z);
}

void setRotation(CommandCall& call) {
    const math::Vec3 angles = vec3Args(call, 0);
    if (Pawn* pawn = current(call)) pawn->setRotation(angles.x, angles.y, angles.z);
}

void setPosition(CommandCall& call) {
    const math::Vec3 position = vec3Args(call, 0);
    if (Pawn* pawn = current(call)) pawn->setPosition(position);
}

// Models face their local -z axis, so the yaw that faces the target is its direction plus half a
// turn. The pawn only ever turns by the step the speed allows, and it never overshoots: with a
// negative speed it closes in on the target yaw from below; scripts choose the sign.
void turnTowards(CommandCall& call, Pawn& pawn, float speed, math::Vec3 target) {
    const math::Vec3 d = target - pawn.position();
    // A target at the pawn's own position leaves both the yaw and the result untouched.
    if (math::length(d) == 0.0f) return;
    const float yaw = pawn.rotation().y;
    // The current yaw minus the yaw that faces the target. Its sign, kept in `reverse`, says which
    // way to turn, and its size says how far.
    float difference = yaw - (std::atan2(d.x, d.z) + kPi);
    bool reverse = false;
    if (difference < 0.0f) {
        difference = -difference;
        reverse = true;
    }
    if (difference == 0.0f) return;
    // A difference past half a turn is shorter the other way round: 5 radians becomes 2π − 5,
    // about 1.28, and the direction flips.
    if (difference > kPi) {
        difference = 2.0f * kPi - difference;
        reverse = !reverse;
    }
    // Uses the raw frame time, not the smoothed one the plain turns use. Trace: yaw 1.0, facing
    // yaw 1.5, speed −10 and frame 0.02 give difference 0.5 with `reverse` set, a step of 0.2, a
    // new yaw of 1.2 and a result of 0.2.
    float step = -speed * static_cast<float>(call.engine.frameTime);
    if (step > difference) step = difference;
    if (step > 0.0f && !reverse) step = 0.0f;
    const math::Vec3 angles = pawn.rotation();
    pawn.setRotation(angles.x, reverse ? yaw + step : yaw - step, angles.z);
    // The result is the angle actually turned this call, 0 when the step was dropped.
    call.result = skValue(step);
}

void turnToPlayer(CommandCall& call) {
    const float speed = call.floatArg(0);
    Pawn* pawn = current(call);
    if (pawn && call.engine.player) turnTowards(call, *pawn, speed, call.engine.player->position());
}

void turnToPos(CommandCall& call) {
    const float speed = call.floatArg(0);
    const math::Vec3 target = vec3Args(call, 1);
    if (Pawn* pawn = current(call)) turnTowards(call, *pawn, speed, target);
}

// "No waypoint", and a number the level does not have, stand at the origin.
math::Vec3 waypointPosition(const CommandCall& call, int waypoint) {
    return call.engine.points ? call.engine.points->position(waypoint) : math::Vec3{};
}

void turnToPoint(CommandCall& call) {
    const float speed = call.floatArg(0);
    const int waypoint = call.intArg(1);
    if (Pawn* pawn = current(call)) turnTowards(call, *pawn, speed, waypointPosition(call, waypoint));
}

// The distance still to go; the integer 0 when there is no waypoint to go to. Standing on the
// waypoint leaves the velocity alone.
void pawnToPoint(CommandCall& call) {
    const int waypoint = call.intArg(0);
    const float speed = call.floatArg(1);
    Pawn* pawn = current(call);
    if (!pawn) return;
    if (!call.engine.points || !call.engine.points->exists(waypoint)) {
        call.result = skValue(0);
        return;
    }
    const math::Vec3 d = call.engine.points->position(waypoint) - pawn->position();
    const float distance = math::length(d);
    call.result = skValue(distance);
    // Unit direction times speed: an offset of (3, 0, 4) with speed 2 gives distance 5 and
    // velocity (1.2, 0, 1.6).
    if (distance > 0.0f) pawn->setVelocity(d / distance * speed);
}

void appearAtPoint(CommandCall& call) {
    const int waypoint = call.intArg(0);
    // Through waypointPosition, an unknown waypoint number puts the pawn at the origin.
    if (Pawn* pawn = current(call)) pawn->setPosition(waypointPosition(call, waypoint));
}

// Registered so scripts can call it; it reads no argument and sets no result.
void cpMove(CommandCall&) {}

// Argument 0 is the pawn number; `axis` picks x for 0, y for 1 and z for anything else.
void pawnRefComponent(CommandCall& call, int axis) {
    if (const Pawn* pawn = numbered(call, call.intArg(0))) {
        const math::Vec3 position = pawn->position();
        call.result = skValue(axis == 0 ? position.x : axis == 1 ? position.y : position.z);
    }
}

void pawnRefX(CommandCall& call) { pawnRefComponent(call, 0); }
void pawnRefY(CommandCall& call) { pawnRefComponent(call, 1); }
void pawnRefZ(CommandCall& call) { pawnRefComponent(call, 2); }

void getPawnRefYaw(CommandCall& call) {
    if (const Pawn* pawn = numbered(call, call.intArg(0))) call.result = skValue(pawn->rotation().y);
}

void positionPawnRef(CommandCall& call) {
    const int index = call.intArg(0);
    const math::Vec3 position = vec3Args(call, 1);
    if (Pawn* pawn = numbered(call, index)) pawn->setPosition(position);
}

void setPawnRotationRef(CommandCall& call) {
    const int index = call.intArg(0);
    const math::Vec3 angles = vec3Args(call, 1);
    // Unlike setRotationDegrees, these angles are taken as radians, and they go to the numbered
    // pawn rather than the current one.
    if (Pawn* pawn = numbered(call, index)) pawn->setRotation(angles.x, angles.y, angles.z);
}

void activatePawn(CommandCall& call) {
    if (Pawn* pawn = current(call)) pawn->active = true;
}

void deactivate(CommandCall& call) {
    if (Pawn* pawn = current(call)) pawn->active = false;
}

void createAI(CommandCall& call) {
    const float alertRange = call.floatArg(0);
    const int startWaypoint = call.intArg(1);
    const float sightRange = call.floatArg(2);
    const float hearingRange = call.floatArg(3);
    if (Pawn* pawn = current(call)) pawn->createAI(alertRange, startWaypoint, sightRange, hearingRange);
}

void alertAllAI(CommandCall& call) {
    // Every pawn in the list with AI enabled is alerted, the current one included; both flags are
    // set, so alertedByPawn then reads true.
    for (int i = 0; call.engine.pawns && i < call.engine.pawns->count(); ++i) {
        Pawn& pawn = call.engine.pawns->pawn(i);
        if (!pawn.aiEnabled) continue;
        pawn.ai.alertedByPawn = true;
        pawn.ai.alert = true;
    }
}

void playerHeard(CommandCall& call) {
    if (const Pawn* pawn = current(call)) call.result = skValue(pawn->ai.playerHeard);
}

void alertedByPawn(CommandCall& call) {
    if (const Pawn* pawn = current(call)) call.result = skValue(pawn->ai.alertedByPawn);
}

// Measured at the AI's last update; "false" is no result at all.
void playerRange(CommandCall& call) {
    const float range = call.floatArg(0);
    const Pawn* pawn = current(call);
    // Squared distances are compared, so a negative range acts like its size: a range of 10 gives
    // true below a squared distance of 100.
    if (pawn && pawn->ai.playerDistanceSq < range * range) call.result = skValue(true);
}

void getSquaredDist(CommandCall& call) {
    const Pawn* pawn = current(call);
    if (pawn && call.engine.player) {
        // Measured now from both positions, unlike playerRange; an offset of (3, 0, 4) gives 25.
        call.result = skValue(math::lengthSq(call.engine.player->position() - pawn->position()));
    }
}

}  // namespace

void addPawnMotionCommands(CommandTable& table) {
    // Some commands sit at two numbers: setPosition at 29 and 157, setVelocity at 72 and 165.
    table[8] = createAI;
    table[14] = turn;
    table[15] = setRotationDegrees;
    table[18] = move;
    table[26] = playerRange;
    table[27] = turnToPlayer;
    table[28] = turnToPoint;
    table[29] = setPosition;
    table[31] = strafe;
    table[33] = cpMove;
    table[34] = pawnToPoint;
    table[35] = appearAtPoint;
    table[62] = alertAllAI;
    table[72] = setVelocity;
    table[121] = turnDegrees;
    table[123] = playerHeard;
    table[124] = alertedByPawn;
    table[125] = activatePawn;
    table[129] = turnToPos;
    table[143] = pawnRefX;
    table[144] = pawnRefY;
    table[145] = pawnRefZ;
    table[146] = deactivate;
    table[151] = getSquaredDist;
    table[157] = setPosition;
    table[158] = setRotation;
    table[159] = getPawnRefYaw;
    table[161] = positionPawnRef;
    table[162] = setPawnRotationRef;
    table[165] = setVelocity;
}

void addPawnCommands(CommandTable& table) {
    // Each group writes table slots by number, so a later group would replace an earlier one's
    // entry; the motion, animation and query groups share no number.
    addPawnMotionCommands(table);
    addPawnAnimationCommands(table);
    addPawnQueryCommands(table);
    addWaypointCommands(table);
}
