/*
 * Loads the foliage file in two passes: the first only counts forest, grass-patch and floor-grass
 * records so each manager can be created with exactly that many slots, and the second reads the
 * records in file order and hands each to its manager. The Engine holds the three managers.
 * FoliageReader keeps references to the Engine and the open token reader and reads only the tokens
 * the current record needs, so each record's fields must appear in the order its read method takes
 * them.
 */
#include "world/FoliageFile.h"

#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "core/HashManager.h"
#include "core/TokenReader.h"
#include "world/FloorGrassManager.h"
#include "world/ForestManager.h"
#include "world/GrassManager.h"

namespace {

// Becomes the y of each grass patch's position; the blades' own heights are taken from the terrain
// when the patch is added.
constexpr float kPatchHeight = 100.0f;  // the grass itself stands on the terrain

struct RecordCounts {
    int forests = 0, patches = 0, floors = 0;
};

// Counts every token equal to a record marker, wherever it stands; the three counts become the
// managers' capacities.
RecordCounts countRecords(TokenReader in) {
    RecordCounts counts;
    std::string token;
    while (in.next(token)) {
        if (token == "FOREST#") ++counts.forests;
        else if (token == "PATCH#") ++counts.patches;
        else if (token == "FLOOR#") ++counts.floors;
    }
    return counts;
}

// Creates the forest, grass and floor-grass managers in that order and stops at the first one that
// fails; the ones made before it stay on the Engine. The shared error string carries the failing
// manager's reason to the detail report.
bool createManagers(Engine& engine, const RecordCounts& counts) {
    std::string error;
    try {
        engine.forests = std::make_unique<ForestManager>(counts.forests);
    } catch (const std::exception&) {
        engine.log("Failed To Create Forest Manager.");
        return false;
    }
    engine.grass = GrassManager::create(counts.patches, error);
    if (!engine.grass) {
        engine.log("Failed To Create Grass Manager.");
        engine.reportDetail(error);
        return false;
    }
    engine.floorGrass = FloorGrassManager::create(counts.floors, error);
    if (!engine.floorGrass) {
        engine.log("Failed To Create Floor Grass Manager.");
        engine.reportDetail(error);
        return false;
    }
    return true;
}

class FoliageReader {
public:
    FoliageReader(Engine& engine, TokenReader& in) : engine_(engine), in_(in) {}

    bool readRecords() {
        std::string token;
        // A record method consumes its own fields, so any other token left over is skipped until
        // the next marker.
        while (in_.next(token)) {
            if (token == "FOREST#" && !readForest()) return fail("Failed To Add Forest.");
            if (token == "PATCH#" && !readPatch()) return fail("Failed To Add Patch.");
            if (token == "FLOOR#") readFloor();
        }
        return true;
    }

private:
    bool fail(std::string_view message) {
        engine_.log(message);
        return false;
    }

    // Looks a name up in whichever of the HashManager's name tables the member pointer selects; -1
    // when the Engine has no hash manager.
    int lookup(const NameTable HashManager::*table, const std::string& name) const {
        return engine_.hashManager ? (engine_.hashManager.get()->*table).lookup(name) : -1;
    }

    // A count the file does not hold that many positions for is a broken record, not a reason to
    // read zeros until the count is reached.
    bool readForest() {
        ForestLook look;
        look.blocks = in_.readSwitch();
        look.particleEffect = lookup(&HashManager::particleEffects, in_.readToken());
        look.sound = lookup(&HashManager::sounds, in_.readToken());
        look.switchDistance = in_.readFloat();
        const Name32 modelA = in_.readName();
        const Name32 modelB = in_.readName();
        const int count = in_.readInt();
        if (count < 0) return false;
        std::vector<GridPosition> positions;
        for (int t = 0; t < count; ++t) {
            // The position is added before its coordinates are read; on a short file the record
            // fails and the partial list is dropped with it.
            GridPosition& at = positions.emplace_back();
            if (!readCoordinate(at.x) || !readCoordinate(at.z)) return false;
        }
        return engine_.forests->addForest(engine_, modelA.view(), modelB.view(), positions, look);
    }

    bool readCoordinate(float& value) {
        if (in_.atEnd()) return false;
        value = in_.readFloat();
        return true;
    }

    bool readPatch() {
        const Name32 texture = in_.readName();
        const int radius = in_.readInt();
        const int blades = in_.readInt();
        const int gx = in_.readInt();
        const int gz = in_.readInt();
        const math::Vec3 at = gridPoint(gx, gz, kPatchHeight);
        return engine_.grass->addGrassPatch(engine_, 0, texture.view(), blades, at, radius) >= 0;
    }

    // Floor grass is decoration: a patch that cannot be added is left out and the file goes on, so
    // one bad patch never costs the level its forests and their collision.
    void readFloor() {
        const Name32 texture = in_.readName();
        const int spacing = in_.readInt();
        const int gx = in_.readInt();
        const int gz = in_.readInt();
        const math::Vec3 at = gridPoint(gx, gz, 0.0f);
        // The floor patch is placed at the truncated world x and z; its heights come from the
        // floor-grass manager, not from this y of 0.
        if (engine_.floorGrass->addFloorPatch(engine_, texture.view(), spacing, at.x, at.z) < 0) {
            engine_.reportDetail("floor grass patch left out: texture " + std::string(texture.view()) + ", spacing " +
                                 std::to_string(spacing));
        }
    }

    // Grid squares to world units, truncated to whole units.
    math::Vec3 gridPoint(int gx, int gz, float y) const {
        const float spacing = engine_.terrainSpacing;
        // Truncation is toward zero: gx = 3 with spacing 12.5 gives 37.5 and then 37, while gx =
        // -3 gives -37.
        return {static_cast<float>(static_cast<int>(static_cast<float>(gx) * spacing)), y,
                static_cast<float>(static_cast<int>(static_cast<float>(gz) * spacing))};
    }

    Engine& engine_;
    TokenReader& in_;
};

}  // namespace

bool loadFoliageFile(Engine& engine, const std::string& name) {
    // The previous level's managers are dropped first, so no early return leaves old foliage
    // behind; when manager creation fails partway, the managers already made remain.
    engine.forests.reset();
    engine.grass.reset();
    engine.floorGrass.reset();
    // An empty name would open the data folder itself.
    if (name.empty()) return false;
    TokenReader in;
    if (!in.open(engine.mediaPath("data", name))) return false;
    // The counting pass has to run before any manager exists, because each manager's capacity is
    // fixed when it is created.
    if (!createManagers(engine, countRecords(in))) return false;
    FoliageReader reader(engine, in);
    return reader.readRecords();
}
