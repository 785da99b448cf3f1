/*
 * Runs the engine's life. The constructor registers the process-wide pointer, the level sub-file
 * loaders and the shadow casters. mainLoop starts up, creates the level objects and runs the game
 * script, then runs one frame per idle poll until the quit message arrives; the destructor shuts
 * everything down. Clock readings become frameTime and a block-averaged smoothedFrameTime. Media
 * paths are confined to the game root, and each shadow caster kind feeds a fingerprint with the
 * state that decides what it draws.
 */
#include "engine/Engine.h"

#include <cstdlib>
#include <iostream>

#include "actors/Pawn.h"
#include "actors/PawnFrame.h"
#include "actors/PawnList.h"
#include "actors/Player.h"
#include "actors/PointManager.h"
#include "actors/TriggerManager.h"
#include "actors/ProjectileManager.h"
#include "actors/WeaponFrame.h"
#include "platform/InputScript.h"
#include "actors/WeaponsManager.h"
#include "audio/SoundManager.h"
#include "audio/SoundtrackManager.h"
#include "core/RenderStateTables.h"
#include "engine/FrameRateCap.h"
#include "core/GraphicsDevice.h"
#include "core/HashManager.h"
#include "engine/ImageCaptureMaterials.h"
#include "world/ModelList.h"
#include "core/TextureList.h"
#include "core/VisibilityLists.h"
#include "gfx/Texture.h"
#include "input/InputController.h"
#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "physics/WorldManager.h"
#include "particles/ParticleSystemManager.h"
#include "physics/CollisionManager.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsObject.h"
#include "platform/Paths.h"
#include "binding/GameScript.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/LightManager.h"
#include "render/RenderTarget.h"
#include "render/SceneTarget.h"
#include "simscript/skEvaluator.h"
#include "ui/FontList.h"
#include "ui/FontQue.h"
#include "ui/MenuManager.h"
#include "ui/OverlayManager.h"
#include "world/FloorGrassManager.h"
#include "world/FoliageFrame.h"
#include "world/ForestManager.h"
#include "world/GrassManager.h"
#include "world/SkyBoxManager.h"
#include "world/TerrainManager.h"
#include "world/WaterManager.h"
#include "world/WorldObjectsDraw.h"

// The destructor clears this only while it still points at that engine, so a later Engine stays
// registered when an earlier one is destroyed.
Engine* theEngine = nullptr;

namespace {

// Six idle iterations make a block whose mean is the step everything moves by until the next block;
// a stall cannot produce a step longer than this many seconds.
constexpr int kFramesPerBlock = 6;
// For example, a block whose six frame times sum to 420 seconds averages 70, and 50 is stored
// instead.
constexpr double kMaxSmoothedFrameTime = 50.0;

}  // namespace

Engine::Engine(std::string gameRoot)
    : interpreter(std::make_unique<skEvaluator>()), gameRoot_(platform::withTrailingSlash(std::move(gameRoot))) {
    // Set first, so anything reaching the engine through theEngine finds it from construction on.
    theEngine = this;
    installLevelLoaders();
    installShadowCasters();
}

// Trees stand still for the whole level, and which of them cast (those in the camera's view, near
// model or far) follows the camera that the shadow pass describes itself. The weapon casts only into
// the toon depth map, which is drawn afresh every frame.
void Engine::installShadowCasters() {
    // Adds nothing, so these kinds never change the fingerprint once they are set.
    const auto standsStill = [](ShadowFingerprint&) {};
    shadowCasters.set(
        ShadowCaster::Trees, [this](Effect& shadowMap) { drawShadowTrees(*this, shadowMap); }, standsStill);
    shadowCasters.set(
        ShadowCaster::Pawns, [this](Effect& shadowMap) { drawShadowPawns(*this, shadowMap); },
        [this](ShadowFingerprint& fingerprint) { describeShadowPawns(fingerprint); });
    shadowCasters.set(
        ShadowCaster::WorldObjects, [this](Effect& shadowMap) { drawShadowWorldSegments(*this, shadowMap); },
        [this](ShadowFingerprint& fingerprint) { describeShadowSegments(fingerprint); });
    shadowCasters.set(
        ShadowCaster::PhysicsObjects,
        [this](Effect& shadowMap) {
            // Nothing is drawn without a physics manager. The object draw setup is built afresh
            // for each shadow draw.
            if (physics) physics->drawShadowCasters(objectDrawSetup(), shadowMap);
        },
        [this](ShadowFingerprint& fingerprint) {
            if (!physics) return;
            // Each object's world matrix is added, so moving any physics object changes what is
            // added.
            for (int i = 0; i < physics->objectCount(); ++i) fingerprint.add(physics->object(i).world);
        });
    shadowCasters.set(
        ShadowCaster::Weapon, [this](Effect& shadowMap) { drawShadowWeapon(*this, shadowMap); }, standsStill);
}

void Engine::describeShadowPawns(ShadowFingerprint& fingerprint) const {
    // Without pawns or visibility lists nothing is added at all.
    if (!pawns || !visibility) return;
    fingerprint.add(visibility->shadowPawns.size());
    // The list's length goes in before its entries. Each entry then adds its index, visibility,
    // matrix, position and animation time, so a pawn that moves or animates changes what is added.
    for (const IndexEntry& entry : visibility->shadowPawns) {
        const Pawn& pawn = pawns->pawn(entry.index);
        fingerprint.add(entry.index);
        fingerprint.add(pawn.visible);
        fingerprint.add(pawn.world());
        fingerprint.add(pawn.position());
        fingerprint.add(pawn.animationTime());
    }
}

// Which segments cast follows the player and the segments' switches; the segments never move.
void Engine::describeShadowSegments(ShadowFingerprint& fingerprint) const {
    if (!visibility) return;
    // Only which records are listed is added, not their matrices: the length first, then model,
    // group and segment of each record.
    fingerprint.add(visibility->shadowSegments.size());
    for (const SegmentRecord& record : visibility->shadowSegments) {
        fingerprint.add(record.model);
        fingerprint.add(record.group);
        fingerprint.add(record.segment);
    }
}

Engine::~Engine() {
    // shutDown runs while theEngine still points here, so anything released during it can still
    // reach the engine.
    shutDown();
    if (theEngine == this) theEngine = nullptr;
}

void Engine::log(std::string_view text, std::string_view name) {
    // The text and the name go into the message log as two separate appends.
    messageLog.append(text);
    messageLog.append(name);
}

void Engine::reportDetail(std::string_view detail) const {
    // An empty detail prints nothing; any other detail goes to standard error behind a fixed
    // prefix.
    if (!detail.empty()) std::cerr << "orval: " << detail << '\n';
}

// Content names every file it loads, so no name may lead out of the game root, by ".." or through a
// symbolic link: such a name builds the empty path, which opens nothing, as a missing file would.
std::string Engine::mediaPath(std::string_view subFolder, std::string_view name) {
    // Only the name passes through portableName; subFolder is joined unchanged before the root
    // check.
    const std::string relative = std::string(subFolder) + "/" + platform::portableName(std::string(name));
    std::optional<std::string> resolved = platform::resolveInside(gameRoot_, relative);
    // A refusal is reported on the console only, not in messageLog, and the empty path is
    // returned.
    if (!resolved) {
        reportDetail("refused a name outside the game root: " + relative);
        return {};
    }
    // Only accepted paths are recorded, and only while mediaLogging is on.
    if (mediaLogging) mediaLog.append(*resolved);
    return std::move(*resolved);
}

void Engine::advanceFrameClock(std::uint64_t nowMs) {
    // The first reading only sets the baseline, so the first frameTime is 0.
    if (!clockStarted_) {
        lastClockMs_ = nowMs;
        clockStarted_ = true;
    }
    // For example, readings of 1000 and then 1016 ms give a frameTime of 0.016.
    frameTime = static_cast<double>(nowMs - lastClockMs_) / 1000.0;
    frameTimeSum_ += frameTime;
    // Every sixth call replaces smoothedFrameTime with the mean of the last six frame times;
    // between blocks it keeps its value. For example, six frames of 0.016 give 0.016.
    if (++frameCount_ >= kFramesPerBlock) {
        smoothedFrameTime = frameTimeSum_ / kFramesPerBlock;
        if (smoothedFrameTime > kMaxSmoothedFrameTime) smoothedFrameTime = kMaxSmoothedFrameTime;
        frameCount_ = 0;
        frameTimeSum_ = 0.0;
    }
    lastClockMs_ = nowMs;
}

void Engine::postQuitMessage() {
    // Does nothing when no platform or message pump is set, as before mainLoop or usePlatform has
    // run.
    if (platform_ && platform_->messages) platform_->messages->postQuit();
}

// The pictures a recorded play asked for at this frame.
void Engine::saveFrameShots(const EnginePlatform& platform, int frame) {
    // Only a recorded play carries shots. Every shot listed for this frame number is saved, so two
    // shots on one frame both write.
    if (!platform.inputScript) return;
    for (const platform::FrameShot& shot : platform.inputScript->shots) {
        // frame counts from 1, matching framesRun after its increment.
        if (shot.frame == frame && !GraphicsDevice::instance().saveBackBuffer(shot.path)) {
            log("Could Not Save Screenshot:", shot.path);
        }
    }
}

void Engine::mainLoop(const EnginePlatform& platform, int width, int height, bool fullScreen) {
    // Set before start-up, so a start-up step that fails can already post the quit message. It is
    // cleared again at the end.
    platform_ = &platform;
    messageLog.clear();
    mediaLog.clear();
    log("Initiating Engine...");
    // Seeds the C random generator from the clock's milliseconds, so runs differ unless the clock
    // itself is fixed.
    std::srand(static_cast<unsigned>(platform.clock->nowMs()));

    // A failing start-up step has already posted the quit message, so the loop ends at its first
    // poll.
    startUp(width, height, fullScreen);
    createLevelObjects();
    runGameScript();
    if (platform.stageTimes) stageTimes.enable(GraphicsDevice::instance().device());

    FrameRateCap frameRateCap(config.frameRateCap);
    int framesRun = 0;
    for (;;) {
        // A Quit message ends the loop and an Other message skips the frame. Only the remaining
        // poll result runs a frame and counts toward frameLimit.
        const platform::Message message = platform.messages->poll();
        if (message == platform::Message::Quit) break;
        if (message == platform::Message::Other) continue;

        const std::uint64_t frameStartMs = platform.clock->nowMs();
        advanceFrameClock(frameStartMs);
        ++framesRun;
        // For example, with frameLimit 3 the third frame sets quitRequested and posts the quit.
        // That frame still runs, and the next poll ends the loop.
        if (platform.frameLimit > 0 && framesRun >= platform.frameLimit) quitRequested = true;
        if (quitRequested) postQuitMessage();
        if (input) input->beginFrame();
        stageTimes.startFrame();
        runFrame();
        saveFrameShots(platform, framesRun);
        // The wait is measured from the frame's start, so a longer frame leaves a shorter wait.
        frameRateCap.waitAfterFrame(*platform.clock, frameStartMs);
    }

    if (stageTimes.enabled()) std::cerr << stageTimes.report();
    GraphicsDevice& device = GraphicsDevice::instance();
    // Saved before the device is released, while the back buffer still holds the last presented
    // frame.
    if (!platform.screenshotPath.empty() && !device.saveBackBuffer(platform.screenshotPath)) {
        log("Could Not Save Screenshot:", platform.screenshotPath);
    }
    device.release();
    platform_ = nullptr;
}
