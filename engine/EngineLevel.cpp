#include "actors/Player.h"
#include "engine/Engine.h"
#include "engine/HashManager.h"

void Engine::createLevelObjects() { player.reset(); }

void Engine::unloadLevel() {
    bool failed = false;
    if (hashManager) {
        failed |= releaseStep("Error Clearing Hash Table.", [this] { hashManager->clearLevelTables(); });
    }
    failed |= releaseStep("Error Deleting Player.", [this] { player.reset(); });
    if (failed) postQuit();
}

void Engine::resetLevel() {
    levelLoaded = false;
    unloadLevel();
}
