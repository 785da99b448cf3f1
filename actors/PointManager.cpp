#include "actors/PointManager.h"

#include <array>
#include <cstdlib>

#include "engine/Engine.h"
#include "core/TokenReader.h"
#include "world/TerrainManager.h"

namespace {

constexpr std::string_view kPointKey = "POINT#";
constexpr std::string_view kNoOrder = "NULL";

// x, y, z, yaw, next, previous, order name.
constexpr int kRecordFields = 7;

int countPointKeys(TokenReader& in) {
    int count = 0;
    std::string token;
    while (in.next(token)) count += token == kPointKey ? 1 : 0;
    return count;
}

// The file's y is not used: every waypoint stands on the first terrain.
struct Placement {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetZ = 0.0f;
    const TerrainManager* terrains = nullptr;

    math::Vec3 place(float x, float z) const {
        const float worldX = x * scale + offsetX;
        const float worldZ = z * scale + offsetZ;
        return {worldX, terrains ? terrains->heightAt(worldX, worldZ) : 0.0f, worldZ};
    }
};

float number(const std::string& token) { return static_cast<float>(std::atof(token.c_str())); }

// The fields after "POINT#", read blindly (a "POINT#" among them is taken as a field). A record cut
// short by the end of the file keeps the fields it has and the defaults for the rest.
Waypoint readRecord(TokenReader& in, const Placement& placement, int index) {
    std::array<std::string, kRecordFields> fields;
    int read = 0;
    while (read < kRecordFields && in.next(fields[read])) ++read;
    Waypoint point;
    point.index = index;
    point.position = placement.place(number(fields[0]), number(fields[2]));
    if (read > 3) point.yaw = number(fields[3]);
    if (read > 4) point.next = std::atoi(fields[4].c_str());
    if (read > 5) point.previous = std::atoi(fields[5].c_str());
    if (read > 6) {
        point.order = Name32(fields[6]);
        point.hasOrder = fields[6] != kNoOrder;
    }
    return point;
}

}  // namespace

void PointManager::clear() {
    points_.clear();
    listTable_.clear();
}

bool PointManager::load(Engine& engine, const std::string& name) {
    clear();
    const std::string path = engine.mediaPath("data", name);
    TokenReader in;
    if (!in.open(path)) return false;
    const int expected = countPointKeys(in);
    in.open(path);  // back to the start
    points_.reserve(static_cast<std::size_t>(expected));

    Placement placement;
    placement.scale = static_cast<float>(engine.config.worldScale);
    placement.offsetX = in.readFloat();
    in.readToken();  // the offset y: heights come from the terrain
    placement.offsetZ = in.readFloat();
    placement.terrains = engine.terrains.get();

    std::string token;
    while (in.next(token)) {
        if (token == kPointKey) points_.push_back(readRecord(in, placement, count()));
    }
    return !needsPointList_ || readList(engine, name);
}

// count x count numbers; each row leaves its last number in the table.
bool PointManager::readList(Engine& engine, const std::string& name) {
    TokenReader in;
    if (!in.open(engine.mediaPath("data", name + ".lst"))) return false;
    listTable_.assign(points_.size(), 0);
    for (int& rowLast : listTable_) {
        for (int column = 0; column < count(); ++column) rowLast = in.readInt();
    }
    return true;
}

int closestWaypoint(const PointManager& points, math::Vec3 from, int current) {
    return closestWaypoint(from, points.choice(current), points.choice(points.next(current)),
                           points.choice(points.previous(current)));
}
