// One frame of the main loop: the game update in its fixed order, the shadow pass, and the frame
// render shared by both modes. Managers take their places in these sequences as they exist.
#include "actors/PawnFrame.h"
#include "actors/PlayerFrame.h"
#include "binding/GameScript.h"
#include "engine/Engine.h"
#include "engine/GraphicsDevice.h"
#include "engine/VisibilityLists.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "render/Camera.h"
#include "render/RenderTarget.h"
#include "render/ShadowPass.h"
#include "ui/InterfaceFrame.h"
#include "world/WorldFrame.h"
#include "world/WorldObjectsDraw.h"

void Engine::runFrame() {
    switch (mode) {
        case kMenuMode:
            updateMenu(*this);
            renderFrame();
            break;
        case kGameMode:
            gameUpdate();
            renderShadowPass(*this);
            renderFrame();
            break;
        default: break;
    }
}

void Engine::gameUpdate() {
    runGameScript();
    updatePawns(*this);
    updatePlayer(*this);
    updateMenu(*this);
    if (camera) {
        camera->updateCamera();
        frustumPlanes = frustumPlanesFrom(camera->viewProjection());
    }
    rebuildVisibility();
}

// A game script that asked to be removed is stopped for good before it would run again.
void Engine::runGameScript() {
    if (!gameScript || !gameScript->active) return;
    if (gameScript->removeRequested) {
        gameScript->deactivate();
        return;
    }
    gameScript->runOrder();
}

void Engine::rebuildVisibility() {
    if (!visibility) return;
    collectWorldSegments(*this);
    collectVisibleTerrains(*this);
    collectVisiblePawns(*this);
}

void Engine::renderFrame() {
    GraphicsDevice& device = GraphicsDevice::instance();
    device.clearFrame();
    device.beginScene();
    if (mode == kGameMode) {
        renderWorld();
        renderScreenPasses(*this);
    }
    renderInterface(*this);
    device.endScene();
    device.present();
}

namespace {

// The finished scene so far, scaled into a glow target for the glow pass.
void copyBackBufferInto(const Engine& engine, const std::unique_ptr<RenderTarget>& target) {
    gfx::Device* device = GraphicsDevice::instance().device();
    gfx::Surface* backBuffer = engine.primarySurfaces.backBuffer;
    if (device && backBuffer && target && target->surface()) {
        device->stretchRect(*backBuffer, nullptr, *target->surface(), nullptr, gfx::D3DTEXF_LINEAR);
    }
}

}  // namespace

void Engine::renderWorld() {
    drawSky(*this);
    drawTerrains(*this);
    drawWorldSegments(*this);
    drawPawns(*this);
    if (config.useGlow) copyBackBufferInto(*this, glowTargets[0]);
    if (config.useGlow) copyBackBufferInto(*this, glowTargets[1]);
}
