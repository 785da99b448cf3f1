#include "actors/PawnList.h"
#include "actors/PawnsFile.h"
#include "actors/Player.h"
#include "engine/Engine.h"
#include "engine/HashManager.h"
#include "engine/ModelList.h"
#include "engine/TextureList.h"
#include "physics/WorldManager.h"
#include "world/SkyBoxManager.h"
#include "world/TerrainManager.h"

// The loads find their managers at call time: a manager that could not be created fails its load.
void Engine::installLevelLoaders() {
    levelLoaders.terrain = [this](const std::string& name) { return terrains && terrains->loadTerrainFile(*this, name); };
    levelLoaders.skyBox = [this](const std::array<Name32, 6>& faces) {
        return skyBox ? skyBox->loadSkyBox(*this, faces) : -1;
    };
    levelLoaders.pawns = [this](const std::string& name) { return loadPawnsFile(*this, name); };
    levelLoaders.world = [this](const std::string& name) { return world && world->loadWorld(*this, name); };
}

void Engine::createLevelObjects() {
    player.reset();
    textures.reset();
    models.reset();
    pawns.reset();
    world.reset();
    terrains.reset();
    skyBox.reset();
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
    if (!startStep("Failed To Create Terrain Manager.",
                   [this] { terrains = std::make_unique<TerrainManager>(config.maxTerrains); })) {
        return;
    }
    startStep("Failed To Create SkyBox Manager.", [this] { skyBox = std::make_unique<SkyBoxManager>(); });
}

void Engine::unloadLevel() {
    bool failed = false;
    failed |= releaseStep("Error Deleting Models.", [this] { models.reset(); });
    failed |= releaseStep("Error Deleting Textures.", [this] { textures.reset(); });
    failed |= releaseStep("Error Deleting Pawns.", [this] { pawns.reset(); });
    failed |= releaseStep("Error Deleting World.", [this] { world.reset(); });
    failed |= releaseStep("Error Deleting Terrain.", [this] { terrains.reset(); });
    if (hashManager) {
        failed |= releaseStep("Error Clearing Hash Table.", [this] { hashManager->clearLevelTables(); });
    }
    failed |= releaseStep("Error Deleting Sky.", [this] { skyBox.reset(); });
    failed |= releaseStep("Error Deleting Player.", [this] { player.reset(); });
    if (failed) postQuitMessage();
}

void Engine::resetLevel() {
    levelLoaded = false;
    unloadLevel();
}
