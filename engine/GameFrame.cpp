#include "binding/GameScript.h"
#include "engine/Engine.h"
#include "engine/GraphicsDevice.h"
#include "simscript/skEvaluator.h"

void Engine::runFrame() {
    switch (mode) {
        case kMenuMode: renderFrame(); break;
        case kGameMode:
            gameUpdate();
            renderFrame();
            break;
        default: break;
    }
}

void Engine::gameUpdate() { runGameScript(); }

// A game script that asked to be removed is stopped for good before it would run again.
void Engine::runGameScript() {
    if (!gameScript || !gameScript->active) return;
    if (gameScript->removeRequested) {
        gameScript->deactivate();
        return;
    }
    gameScript->runOrder();
}

void Engine::renderFrame() {
    GraphicsDevice& device = GraphicsDevice::instance();
    device.clearFrame();
    device.beginScene();
    device.endScene();
    device.present();
}
