#include "engine/Engine.h"

void Engine::shutDown() {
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
