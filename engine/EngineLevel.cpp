#include "actors/Player.h"
#include "engine/Engine.h"
#include "engine/HashManager.h"
#include "engine/TextureList.h"

void Engine::createLevelObjects() {
    player.reset();
    textures.reset();
    startStep("Failed To Create Texture Manager.",
              [this] { textures = std::make_unique<TextureList>(config.maxTextures); });
}

void Engine::unloadLevel() {
    bool failed = false;
    failed |= releaseStep("Error Deleting Textures.", [this] { textures.reset(); });
    if (hashManager) {
        failed |= releaseStep("Error Clearing Hash Table.", [this] { hashManager->clearLevelTables(); });
    }
    failed |= releaseStep("Error Deleting Player.", [this] { player.reset(); });
    if (failed) postQuitMessage();
}

void Engine::resetLevel() {
    levelLoaded = false;
    unloadLevel();
}
