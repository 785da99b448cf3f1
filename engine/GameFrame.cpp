// One frame of the main loop: the game update in its fixed order, the shadow pass, and the frame
// render shared by both modes. Managers take their places in these sequences as they exist.
#include "actors/PawnFrame.h"
#include "actors/PlayerFrame.h"
#include "actors/TriggerManager.h"
#include "actors/WeaponFrame.h"
#include "binding/GameScript.h"
#include "binding/LevelLoadRequests.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "core/VisibilityLists.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "particles/ParticleSystemManager.h"
#include "physics/CollisionManager.h"
#include "physics/PhysicsManager.h"
#include "render/Camera.h"
#include "render/RenderTarget.h"
#include "render/SceneTarget.h"
#include "render/ShadowPass.h"
#include "ui/InterfaceFrame.h"
#include "world/FoliageFrame.h"
#include "world/WaterManager.h"
#include "world/WorldFrame.h"
#include "world/WorldObjectsDraw.h"

// Any mode other than menu or game does no update and draws nothing this frame.
void Engine::runFrame() {
    switch (mode) {
        case kMenuMode:
            updateMenu(menuManager.get());
            // Level loads asked for by the menu are carried out before the frame is drawn.
            carryOutLevelLoads(*this);
            stageTimes.mark("menu update");
            renderFrame();
            break;
        case kGameMode:
            gameUpdate();
            stageTimes.mark("game update");
            // The shadow pass runs only in game mode, after the update has set this frame's
            // frustum planes in frame.
            renderShadowPass(shadowPassSetup(), frame, shadowReuse);
            stageTimes.mark("shadow pass");
            renderFrame();
            break;
        default: break;
    }
}

// The order matters. Triggers run before the script, and the script's load requests are carried
// out before collision candidates are gathered. Pawns update on those candidates, and physics
// steps after the player. The camera is placed once everything has moved, and visibility is
// rebuilt last from the new frustum.
void Engine::gameUpdate() {
    if (particles) particles->updateParticles(static_cast<float>(smoothedFrameTime));
    runLevelTurn(*this, testTriggers);
    runGameScript();
    carryOutLevelLoads(*this);  // asked for by a pawn or trigger method that the game script called
    if (collision) gatherCollisionCandidates(*collision, collisionScene());
    runLevelTurn(*this, updatePawns);
    updatePlayer(*this);
    updateWeaponsAndProjectiles(*this);
    // Physics gets both the raw and the smoothed frame time, while particles above get only the
    // smoothed one, as a float.
    if (physics) physics->step(player.get(), frameTime, smoothedFrameTime);
    updateMenu(menuManager.get());
    // Carries out any load asked for since the first call, during the pawn, player, weapon or menu
    // updates.
    carryOutLevelLoads(*this);
    if (camera) {
        placeCamera();
        // Without a camera, frame.frustumPlanes keeps the previous frame's values.
        frame.frustumPlanes = frustumPlanesFrom(camera->viewProjection());
    }
    rebuildVisibility();
}

void Engine::placeCamera() {
    if (!camera) return;
    if (!player) {
        // Without a player, the camera is updated with no subject and a zero time step.
        camera->updateCamera(cameraMode, nullptr, 0.0f);
        return;
    }
    const CameraSubject subject = player->cameraSubject();
    const bool completedStep = camera->updateCamera(cameraMode, &subject, static_cast<float>(smoothedFrameTime));
    // The camera's step result is passed on only in first-person mode.
    if (cameraMode == Camera::kFirstPersonMode) player->headBobTaken(completedStep);
}

// A game script that asked to be removed is stopped for good before it would run again.
void Engine::runGameScript() {
    if (!gameScript || !gameScript->active) return;
    if (gameScript->removeRequested) {
        // The script is deactivated instead of running its order this frame.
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
        // Scene scaling happens only when a scene target exists and the device pointer is
        // non-null; begin and end bracket the whole world draw.
        gfx::Device* scaledDevice = sceneTarget ? device.device() : nullptr;
        if (scaledDevice) sceneTarget->begin(primarySurfaces, *scaledDevice);
        renderWorld();
        if (scaledDevice) sceneTarget->end(primarySurfaces, *scaledDevice);
        // This mark covers only sceneTarget->end, because renderWorld marks its own stages.
        stageTimes.mark("scene scaling");
        renderScreenPasses(interfaceFrame());
        stageTimes.mark("screen passes");
    }
    // The interface is drawn in both modes; in menu mode it is all that is drawn.
    renderInterface(interfaceFrame(), overlayRequest);
    stageTimes.mark("interface");
    device.endScene();
    device.present();
    stageTimes.mark("present");
}

namespace {

// The finished scene so far, scaled into a glow target for the glow pass.
void copyBackBufferInto(const Engine& engine, const std::unique_ptr<RenderTarget>& target) {
    gfx::Device* device = GraphicsDevice::instance().device();
    gfx::Surface* backBuffer = engine.primarySurfaces.backBuffer;
    // If any of the device, back buffer, target or its surface is missing, the copy is silently
    // skipped.
    if (device && backBuffer && target && target->surface()) {
        // The null rectangles copy the whole back buffer onto the whole target surface, and linear
        // filtering scales across their size difference.
        device->stretchRect(*backBuffer, nullptr, *target->surface(), nullptr, gfx::D3DTEXF_LINEAR);
    }
}

}  // namespace

void Engine::renderWorld() {
    // This first mark takes the time since the previous one, which includes the clear, beginScene
    // and any sceneTarget->begin.
    stageTimes.mark("clear");
    drawWeaponDepth(*this);
    stageTimes.mark("weapon depth");
    drawSky(*this);
    stageTimes.mark("sky");
    // Water is skipped indoors and during the shadow pass.
    if (water && !indoors && !frame.shadowPass) water->drawWater(*this);
    stageTimes.mark("water");
    drawTerrains(*this);
    stageTimes.mark("terrain");
    drawWorldSegments(*this);
    if (physics) physics->draw(objectDrawSetup());
    stageTimes.mark("world and physics objects");
    drawPawns(*this);
    stageTimes.mark("pawns");
    drawProjectilesAndWeapon(*this);
    stageTimes.mark("projectiles and weapon");
    // Both glow copies are marked as "glow copies", so they add to one stage total. This first
    // copy happens before foliage and particles are drawn, the second after the weapon scope.
    if (config.useGlow) copyBackBufferInto(*this, glowTargets[0]);
    stageTimes.mark("glow copies");
    drawFoliage(*this);
    stageTimes.mark("foliage");
    if (particles) particles->drawParticles(drawContext());
    stageTimes.mark("particles");
    copyWeaponScope(*this);
    stageTimes.mark("weapon scope");
    if (config.useGlow) copyBackBufferInto(*this, glowTargets[1]);
    stageTimes.mark("glow copies");
}
