#include "actors/Player.h"
#include "binding/RenderStateTables.h"
#include "engine/Engine.h"
#include "engine/HashManager.h"
#include "render/Camera.h"

bool Engine::releaseStep(std::string_view failureMessage, const std::function<void()>& step) {
    try {
        step();
        return false;
    } catch (...) {
        log(failureMessage);
        return true;
    }
}

// Every step runs under its own guard: a failure is logged and the sequence goes on, since the
// program is ending and the logs must still be written.
void Engine::shutDown() {
    if (levelLoaded) {
        resetLevel();
    } else {
        unloadLevel();
    }
    releaseStep("Error Deleting Render Arrays", [this] { renderStateTables.reset(); });
    releaseStep("Error Deleting Hash Manager.", [this] { hashManager.reset(); });
    releaseStep("Error Deleting Camera.", [this] { camera.reset(); });
    log("---------------------");
    log("Shutting Down Engine.");
    writeLogs();
}

void Engine::writeLogs() {
    pathBuffer = gameRoot_ + "errors.log";
    messageLog.writeTo(pathBuffer);
    if (mediaLogging) {
        pathBuffer = gameRoot_ + "media.log";
        mediaLog.writeTo(pathBuffer);
    }
}
