#pragma once

#include "math/Matrix.h"
#include "math/Vector.h"

// A waypoint the AI may choose between: its index (-1: none) and, for a real one, its position.
struct WaypointChoice {
    int index = -1;
    math::Vec3 position;
};

// A pawn's watch on the player. The update recomputes the player's distance, the closest waypoint
// and the sight and hearing results; alert only ever turns on here, so a pawn that once noticed the
// player stays alert until its script says otherwise.
struct PawnAI {
    float alertRange = 0.0f;
    int currentWaypoint = -1;
    int nextTargetWaypoint = -1;  // nothing in the engine moves it off -1
    int closestWaypoint = -1;
    int state = 0;
    float sightRange = 0.0f;
    float hearingRange = 0.0f;
    int owner = -1;
    float playerDistanceSq = 0.0f;
    bool onScreen = false;  // the owner's on-screen flag as of the last update
    bool playerVisible = false;
    bool playerHeard = false;
    bool alert = false;
    bool alertedByPawn = false;

    // Starts watching: the ranges and the first waypoint, a cleared state and no alert yet.
    void create(float newAlertRange, int startWaypoint, float newSightRange, float newHearingRange, int ownerIndex);
    void setAlert(bool on) { alert = on; }

    // Sight first: a sphere of sight range whose centre lies sight range ahead along the pawn's local
    // z axis. Only when that misses, hearing (a sphere of hearing range around the pawn); only when
    // that misses too, proximity (alert range). The first test that sees the player ends the watch.
    void watchPlayer(const math::Matrix& pawnWorld, math::Vec3 pawnPosition, math::Vec3 playerPosition,
                     float playerRadius);
};

// The one of the current waypoint, its next and its previous that lies closest to `from`; a missing
// one counts as 10^9 squared units away. Ties go to the previous, then the next.
int closestWaypoint(math::Vec3 from, const WaypointChoice& current, const WaypointChoice& next,
                    const WaypointChoice& previous);
