// The physics file: "OBJECT#" records place movable objects, "BODY#" records fixed boxes; every other
// token is skipped, so a file may carry notes between its records.
#include <utility>

#include "actors/Player.h"
#include "core/Content.h"
#include "core/HashManager.h"
#include "world/ModelList.h"
#include "core/TokenReader.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsSimulation.h"
#include "world/MaterialSet.h"
#include "world/Terrain.h"
#include "world/TerrainGeometry.h"
#include "world/TerrainManager.h"

namespace {

math::Vec3 readPoint(TokenReader& in) {
    const float x = in.readFloat();
    const float y = in.readFloat();
    const float z = in.readFloat();
    return {x, y, z};
}

int lookUp(Content& content, NameTable HashManager::*table, const std::string& name) {
    HashManager* tables = content.nameTables();
    return tables ? (tables->*table).lookup(name) : -1;
}

// The first terrain's surface, so that objects come to rest on the ground they are drawn on.
void addTerrainGround(const PhysicsLevel& level, PhysicsSimulation& simulation) {
    if (!level.terrains || level.terrains->count() == 0 || level.terrainSpacing <= 0.0f) return;
    const Terrain& terrain = level.terrains->terrain(0);
    if (!terrain.loaded()) return;
    constexpr int kSamples = terrain::kLastSample + 1;
    std::vector<float> heights;
    heights.reserve(static_cast<std::size_t>(kSamples) * kSamples);
    for (int row = 0; row < kSamples; ++row) {
        for (int column = 0; column < kSamples; ++column) heights.push_back(terrain.sampleHeight(row, column));
    }
    simulation.addGround(std::move(heights), kSamples, level.terrainSpacing);
}

class PhysicsFileReader {
public:
    PhysicsFileReader(Content& content, ModelList* models, TokenReader& in, PhysicsSimulation& simulation)
        : content_(content), models_(models), in_(in), simulation_(simulation) {}

    // False once an object's model fails to load, with the messages logged.
    bool readObject(std::vector<PhysicsObject>& objects);
    void readBody() {
        const math::Vec3 position = readPoint(in_);
        simulation_.addKinematicBox(readPoint(in_), position);
    }

private:
    Content& content_;
    ModelList* models_;
    TokenReader& in_;
    PhysicsSimulation& simulation_;
};

// Bodies start unrotated: the record's yaw is read past and not applied.
bool PhysicsFileReader::readObject(std::vector<PhysicsObject>& objects) {
    const std::string modelName = in_.readToken();
    PhysicsObject object;
    object.mass = in_.readFloat();
    const math::Vec3 position = readPoint(in_);
    in_.readFloat();
    object.hitEffect = lookUp(content_, &HashManager::particleEffects, in_.readToken());
    object.hitSound = lookUp(content_, &HashManager::sounds, in_.readToken());

    object.model = models_ ? models_->load(content_, modelName) : -1;
    const MaterialSet* model = models_ ? models_->model(object.model) : nullptr;
    if (!model) {
        content_.log("Could Not Load Object:", modelName);
        content_.log("Failed to Load Physical Object.", modelName);
        return false;
    }
    object.bounds = model->bounds();
    object.boxSize = object.bounds.localMax - object.bounds.localMin;
    simulation_.addRigidBox(object.boxSize, object.mass, position);
    object.world = math::matrixTranslation(position);
    object.bounds.update(object.world);
    objects.push_back(object);
    return true;
}

}  // namespace

PhysicsManager::LoadResult PhysicsManager::load(Content& content, const PhysicsLevel& level, const std::string& name) {
    TokenReader in;
    if (!in.open(content.mediaPath("data", name))) return LoadResult::kNoFile;
    clear();
    auto simulation = std::make_unique<PhysicsSimulation>(level.gravity);
    std::vector<PhysicsObject> objects;
    addTerrainGround(level, *simulation);
    PhysicsFileReader reader(content, level.models, in, *simulation);
    std::string token;
    while (in.next(token)) {
        if (token == "OBJECT#" && !reader.readObject(objects)) return LoadResult::kModelFailed;
        if (token == "BODY#") reader.readBody();
    }
    // The player's box follows the player; a level without a player has none.
    if (level.player) {
        const float side = level.player->radius();
        playerBody_ = simulation->addKinematicBox({side, side, side}, level.player->position());
    }
    simulation_ = std::move(simulation);
    objects_ = std::move(objects);
    return LoadResult::kLoaded;
}
