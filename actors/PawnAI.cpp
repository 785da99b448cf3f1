/*
 * Implements a pawn's watch on the player and its waypoint choice. Sight, hearing and proximity
 * are tested as sphere overlaps, and a hit only ever sets alert. The closest of three waypoints is
 * found by squared distance.
 */
#include "actors/PawnAI.h"

#include "core/Frustum.h"
#include "math/Transform.h"

namespace {

// Equals about 31,623 units squared, so any real waypoint closer than that beats a missing one.
constexpr float kNoWaypointDistanceSq = 1.0e9f;

float distanceSq(math::Vec3 from, const WaypointChoice& choice) {
    return choice.index == -1 ? kNoWaypointDistanceSq : math::lengthSq(choice.position - from);
}

}  // namespace

void PawnAI::create(float newAlertRange, int startWaypoint, float newSightRange, float newHearingRange,
                    int ownerIndex) {
    alertRange = newAlertRange;
    currentWaypoint = startWaypoint;
    sightRange = newSightRange;
    hearingRange = newHearingRange;
    owner = ownerIndex;
    state = 0;
    alert = false;
    alertedByPawn = false;
    playerHeard = false;
}

void PawnAI::watchPlayer(const math::Matrix& pawnWorld, math::Vec3 pawnPosition, math::Vec3 playerPosition,
                         float playerRadius) {
    // With a sight range of 50, the sight sphere is centred 50 ahead along local z and so spans
    // from the pawn out to 100 ahead.
    const math::Vec3 sightCentre = math::vec3TransformCoord({0.0f, 0.0f, sightRange}, pawnWorld);
    playerVisible = spheresOverlap(playerPosition, playerRadius, sightCentre, sightRange);
    if (playerVisible) {
        alert = true;
        return;
    }
    // Hearing is only tested after sight misses, so a sighted player leaves playerHeard as it was.
    playerHeard = spheresOverlap(playerPosition, playerRadius, pawnPosition, hearingRange);
    if (playerHeard) {
        alert = true;
        return;
    }
    if (spheresOverlap(playerPosition, playerRadius, pawnPosition, alertRange)) alert = true;
}

// Each later rule overrides an earlier one.
int closestWaypoint(math::Vec3 from, const WaypointChoice& current, const WaypointChoice& next,
                    const WaypointChoice& previous) {
    const float c = distanceSq(from, current);
    const float n = distanceSq(from, next);
    const float p = distanceSq(from, previous);
    int closest = -1;
    if (c <= n && c <= p) closest = current.index;
    if (n <= c && n <= p) closest = next.index;
    if (p <= c && p <= n) closest = previous.index;
    // With all three missing, every distance is 10^9 and the previous index, -1, comes back.
    return closest;
}
