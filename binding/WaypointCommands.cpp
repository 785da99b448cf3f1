// Waypoint queries: where a waypoint is, where its links lead, which one to head for, and the order
// a pawn takes at its waypoint. "No waypoint" (-1), and any number the level does not have, answer
// with the fixed "none" values of the point manager.
#include "actors/PawnList.h"
#include "actors/Player.h"
#include "actors/PointManager.h"
#include "binding/GameScript.h"
#include "binding/PawnCommands.h"
#include "engine/Engine.h"

namespace {

// The waypoints of the level; none before the point manager exists.
const PointManager* waypoints(const CommandCall& call) { return call.engine.points.get(); }

// -1 for "no waypoint"; an axis other than 0, 1 or 2 gives no result.
void pointPos(CommandCall& call) {
    const int waypoint = call.intArg(0);
    const int axis = call.intArg(1);
    const PointManager* points = waypoints(call);
    if (!points || !points->exists(waypoint)) {
        call.result = skValue(-1);
        return;
    }
    const math::Vec3 position = points->position(waypoint);
    switch (axis) {
        case 0: call.result = skValue(position.x); break;
        case 1: call.result = skValue(position.y); break;
        case 2: call.result = skValue(position.z); break;
        default: break;
    }
}

void getNextPoint(CommandCall& call) {
    const int waypoint = call.intArg(0);
    call.result = skValue(waypoints(call) ? waypoints(call)->next(waypoint) : -1);
}

void getPrevPoint(CommandCall& call) {
    const int waypoint = call.intArg(0);
    call.result = skValue(waypoints(call) ? waypoints(call)->previous(waypoint) : -1);
}

void isPointBusy(CommandCall& call) {
    const int waypoint = call.intArg(0);
    call.result = skValue(!waypoints(call) || waypoints(call)->isBusy(waypoint));
}

void getPointYaw(CommandCall& call) {
    const int waypoint = call.intArg(0);
    call.result = skValue(waypoints(call) ? waypoints(call)->yaw(waypoint) : -1.0f);
}

// Of the waypoint and its two neighbours, the one nearest the player; no result without a player.
void findBestPoint(CommandCall& call) {
    const int waypoint = call.intArg(0);
    const PointManager* points = waypoints(call);
    if (!call.engine.player) return;
    call.result = skValue(points ? closestWaypoint(*points, call.engine.player->position(), waypoint) : -1);
}

// The calling script, not necessarily the pawn's own, takes the order of the pawn's waypoint.
void pointOrder(CommandCall& call) {
    const Pawn* pawn = currentPawn(call.engine);
    const PointManager* points = waypoints(call);
    if (!pawn || !points) return;
    const int waypoint = pawn->ai.currentWaypoint;
    if (points->exists(waypoint) && points->hasOrder(waypoint)) call.script.setOrder(points->orderName(waypoint));
}

}  // namespace

void addWaypointCommands(CommandTable& table) {
    table[2] = pointPos;
    table[3] = getPrevPoint;
    table[32] = isPointBusy;
    table[68] = getPointYaw;
    table[122] = pointOrder;
    table[167] = getNextPoint;
    table[169] = findBestPoint;
}
