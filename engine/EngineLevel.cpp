/*
 * Wires up and manages the per-level objects. installLevelLoaders binds each sub-file kind of a
 * level file to a lambda that calls the matching manager, createLevelObjects rebuilds the empty
 * managers in a fixed order, and unloadLevel releases them. Creation stops at the first step that
 * throws and leaves later managers null, so a loader that checks its manager then fails instead of
 * using a null pointer. Unloading carries on past failures and posts the quit message once at the
 * end if any step threw.
 */
#include "actors/PawnList.h"
#include "actors/PawnsFile.h"
#include "actors/Player.h"
#include "actors/PointManager.h"
#include "actors/TriggerManager.h"
#include "engine/Engine.h"
#include "core/HashManager.h"
#include "world/ModelList.h"
#include "core/TextureList.h"
#include "particles/ParticleSystemManager.h"
#include "physics/PhysicsManager.h"
#include "physics/WorldManager.h"
#include "world/FloorGrassManager.h"
#include "world/FoliageFile.h"
#include "world/ForestManager.h"
#include "world/GrassManager.h"
#include "world/SkyBoxManager.h"
#include "world/TerrainManager.h"
#include "world/WaterManager.h"

// The loads find their managers at call time: a manager that could not be created fails its load.
void Engine::installLevelLoaders() {
    // False when there is no terrain manager; otherwise the file's own load result.
    levelLoaders.terrain = [this](const std::string& name) { return terrains && terrains->loadTerrainFile(*this, name); };
    levelLoaders.skyBox = [this](const std::array<Name32, 6>& faces) {
        // The sky box load returns an int rather than a bool, and -1 when there is no manager.
        return skyBox ? skyBox->loadSkyBox(*this, faces) : -1;
    };
    // Pawns and foliage go through free functions that are handed the whole engine, with no
    // manager check here.
    levelLoaders.pawns = [this](const std::string& name) { return loadPawnsFile(*this, name); };
    levelLoaders.world = [this](const std::string& name) {
        // worldLoad() is gathered at load time, so it reflects the managers present then.
        return world && world->loadWorld(*this, worldLoad(), name);
    };
    // An object whose model is missing would leave the level without it: the game ends instead.
    levelLoaders.physics = [this](const std::string& name) {
        if (!physics) return false;
        const PhysicsManager::LoadResult result = physics->load(*this, physicsLevel(), name);
        // Only a missing model posts the quit; any other failure just returns false.
        if (result == PhysicsManager::LoadResult::kModelFailed) postQuitMessage();
        return result == PhysicsManager::LoadResult::kLoaded;
    };
    levelLoaders.points = [this](const std::string& name) { return points && points->load(*this, name); };
    levelLoaders.triggers = [this](const std::string& name) { return triggers && triggers->load(*this, name); };
    levelLoaders.water = [this](const WaterSection& section) { return water && water->loadWater(*this, section); };
    levelLoaders.foliage = [this](const std::string& name) { return loadFoliageFile(*this, name); };
}

void Engine::createLevelObjects() {
    // Every level object is dropped first, so a failed step leaves its pointer and all later ones
    // null rather than holding the previous level's managers.
    player.reset();
    textures.reset();
    models.reset();
    pawns.reset();
    world.reset();
    triggers.reset();
    terrains.reset();
    skyBox.reset();
    physics.reset();
    water.reset();
    forests.reset();
    grass.reset();
    floorGrass.reset();
    if (!startStep("Failed To Create Texture Manager.",
                   [this] { textures = std::make_unique<TextureList>(config.maxTextures); })) {
        return;
    }
    if (!startStep("Failed To Create Model Manager.", [this] { models = std::make_unique<ModelList>(config.maxModels); })) {
        return;
    }
    if (!startStep("Failed To Create Pawn Manager.", [this] { pawns = std::make_unique<PawnList>(config.maxPawns); })) {
        return;
    }
    if (!startStep("Failed To Create World Manager.",
                   [this] { world = std::make_unique<WorldManager>(static_cast<float>(config.worldScale)); })) {
        return;
    }
    if (!startStep("Failed To Create Trigger Manager.", [this] { triggers = std::make_unique<TriggerManager>(); })) {
        return;
    }
    if (!startStep("Failed To Create Terrain Manager.",
                   [this] { terrains = std::make_unique<TerrainManager>(config.maxTerrains); })) {
        return;
    }
    if (!startStep("Failed To Create SkyBox Manager.", [this] { skyBox = std::make_unique<SkyBoxManager>(); })) {
        return;
    }
    if (!startStep("Failed To Create Physics Manager.", [this] { physics = std::make_unique<PhysicsManager>(); })) {
        return;
    }
    // The last step's result is not needed, since nothing follows it.
    startStep("Failed To Create Water Manager.", [this] { water = std::make_unique<WaterManager>(); });
}

void Engine::unloadLevel() {
    bool failed = false;
    shadowReuse.forget();  // the next level's casters are new
    // Particles are cleared, not destroyed: the particle manager is created at start-up and is not
    // released with the level.
    if (particles) particles->clearParticles();
    // Each step runs even after an earlier one has thrown, since failed only accumulates. Models
    // go before textures.
    failed |= releaseStep("Error Deleting Models.", [this] { models.reset(); });
    failed |= releaseStep("Error Deleting Textures.", [this] { textures.reset(); });
    failed |= releaseStep("Error Deleting Pawns.", [this] { pawns.reset(); });
    failed |= releaseStep("Error Deleting World.", [this] { world.reset(); });
    failed |= releaseStep("Error Deleting Terrain.", [this] { terrains.reset(); });
    failed |= releaseStep("Error Deleting Trees.", [this] { forests.reset(); });
    failed |= releaseStep("Error Deleting Floor Grass.", [this] { floorGrass.reset(); });
    if (hashManager) {
        // Only the level's tables are cleared; the hash manager itself is kept.
        failed |= releaseStep("Error Clearing Hash Table.", [this] { hashManager->clearLevelTables(); });
    }
    failed |= releaseStep("Error Deleting Sky.", [this] { skyBox.reset(); });
    failed |= releaseStep("Error Deleting Water.", [this] { water.reset(); });
    failed |= releaseStep("Error Deleting Physics Manager.", [this] { physics.reset(); });
    failed |= releaseStep("Error Deleting Trigger Manager.", [this] { triggers.reset(); });
    failed |= releaseStep("Error Deleting Grass Manager.", [this] { grass.reset(); });
    failed |= releaseStep("Error Deleting Player.", [this] { player.reset(); });
    // The point manager stays; only its contents are cleared.
    if (points) failed |= releaseStep("Could Not Release Points.", [this] { points->clear(); });
    // A single quit is posted, however many steps threw.
    if (failed) postQuitMessage();
}

void Engine::resetLevel() {
    // Cleared before unloading, so anything that reads it during the release already sees no
    // level.
    levelLoaded = false;
    unloadLevel();
}
