#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "actors/PawnAI.h"
#include "core/FixedName.h"
#include "math/Vector.h"

class Engine;

// One numbered point of a patrol route, linked to a next and a previous point (-1: none) and
// optionally naming the script method a pawn there takes as its order.
struct Waypoint {
    int index = -1;
    int next = -1;
    int previous = -1;
    bool hasOrder = false;
    Name32 order;
    bool busy = false;  // nothing claims a waypoint yet
    math::Vec3 position;
    float yaw = 0.0f;  // as written in the file: scripts decide what unit it is in
};

// The level's waypoints, replaced by every level's points file. Every query takes a waypoint number
// where -1 means "no waypoint"; a number outside the list is answered as -1 is, so a script that
// follows a link the file got wrong reads "none" instead of memory that is not a waypoint.
class PointManager {
public:
    // With `needsPointList`, every points file must come with its "<name>.lst" companion.
    explicit PointManager(bool needsPointList) : needsPointList_(needsPointList) {}

    // Reads "data/<name>": offsets, then the "POINT#" records, each set on the first terrain. False
    // when the file, or the companion list it needs, cannot be opened; the previous points are gone
    // either way.
    bool load(Engine& engine, const std::string& name);
    void clear();

    int count() const { return static_cast<int>(points_.size()); }
    bool exists(int n) const { return n >= 0 && n < count(); }

    math::Vec3 position(int n) const { return exists(n) ? points_[n].position : math::Vec3{}; }
    int next(int n) const { return exists(n) ? points_[n].next : -1; }
    int previous(int n) const { return exists(n) ? points_[n].previous : -1; }
    bool isBusy(int n) const { return !exists(n) || points_[n].busy; }
    bool hasOrder(int n) const { return !exists(n) || points_[n].hasOrder; }
    // Empty for "no waypoint".
    std::string_view orderName(int n) const { return exists(n) ? points_[n].order.view() : std::string_view(); }
    float yaw(int n) const { return exists(n) ? points_[n].yaw : -1.0f; }
    // The waypoint as a candidate for the closest-point rule: "none" when it does not exist.
    WaypointChoice choice(int n) const { return exists(n) ? WaypointChoice{n, points_[n].position} : WaypointChoice{}; }

    // The last number of each row of the companion list; kept for the level's tools, unused in play.
    const std::vector<int>& listTable() const { return listTable_; }

private:
    bool readList(Engine& engine, const std::string& name);

    bool needsPointList_;
    std::vector<Waypoint> points_;
    std::vector<int> listTable_;
};

// The closest-point rule on the level's points: among `current`, its next and its previous, the one
// nearest to `from` (ties to the previous, then the next); -1 only when none of them exists.
int closestWaypoint(const PointManager& points, math::Vec3 from, int current);
