/*
 * Brings the engine up. It records the resolution, reads the configuration file or falls back to
 * defaults, sets the window title and creates the graphics device. It then creates and initialises
 * every subsystem in one chain joined by &&, so the first failing step stops all later ones. Each
 * step is wrapped by startStep or paired with fail, and both log a fixed message, post a quit
 * request and yield false. The order carries dependencies: targets are created before they are
 * initialised, the hash manager before its tables are filled, and render state tables before
 * particle data. Whatever was created before a failure stays in the engine's members.
 */
#include <cstdio>
#include <stdexcept>

#include "actors/PointManager.h"
#include "actors/ProjectileManager.h"
#include "actors/WeaponsManager.h"
#include "audio/SoundList.h"
#include "audio/SoundManager.h"
#include "audio/SoundtrackManager.h"
#include "binding/CommandNames.h"
#include "binding/GameScript.h"
#include "core/RenderStateTables.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "core/HashManager.h"
#include "engine/ImageCaptureMaterials.h"
#include "core/VisibilityLists.h"
#include "engine/WindowTitle.h"
#include "gfx/Texture.h"
#include "input/InputController.h"
#include "particles/ParticleSystemManager.h"
#include "physics/CollisionManager.h"
#include "platform/ScriptedInputSource.h"
#include "platform/SdlInputSource.h"
#include "platform/Video.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/LightManager.h"
#include "render/RenderStartup.h"
#include "render/SceneTarget.h"
#include "ui/FontList.h"
#include "ui/FontQue.h"
#include "ui/MenuManager.h"
#include "ui/OverlayManager.h"

namespace {

// A lens that makes no projection fails the step like a fault would: no frame could show anything.
void startCamera(Camera& camera, const Configuration& config, int screenWidth, int screenHeight) {
    // Lens values come from the configuration; initialiseCamera then receives the screen size.
    camera.fieldOfView = config.fieldOfView;
    camera.farDistance = config.farDistance;
    camera.nearDistance = config.nearDistance;
    if (!camera.initialiseCamera(screenWidth, screenHeight)) throw std::invalid_argument("unusable camera lens");
}

// A non-null script replays input through ScriptedInputSource, and a null one selects live SDL
// input.
std::unique_ptr<platform::InputSource> makeInputSource(const platform::InputScript* script) {
    if (script) return std::make_unique<platform::ScriptedInputSource>(*script);
    return std::make_unique<platform::SdlInputSource>();
}

}  // namespace

// Always returns false, so `ok || fail(msg)` is true when ok holds; otherwise it logs, posts the
// quit request and ends the && chain.
bool Engine::fail(std::string_view message) {
    log(message);
    postQuitMessage();
    return false;
}

// A step signals failure only by throwing. A lambda that returns normally counts as success, even
// if what it made is null.
bool Engine::startStep(std::string_view failureMessage, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        return fail(failureMessage);
    }
}

// Each step that fails logs its message and posts the quit request; nothing after it is created.
bool Engine::startGameScript() {
    // A null script from loadGameScript fails startup; loadGameScript is passed the "GAME" and
    // "INIT" names.
    gameScript = loadGameScript(*this, config.gameScript.view(), "GAME", "INIT", ScriptKind::Game);
    return gameScript || fail("Could Not Load GAME Script.");
}

// Has no failure message of its own, so the caller pairs it with fail. menuManager must already
// exist. The loaded script goes to start whether or not it is null, and start's result decides
// success.
bool Engine::loadMenuScript(std::string_view fileName) {
    return menuManager->start(loadGameScript(*this, fileName, "MENU", "INIT", ScriptKind::Menu), effectsManager.get(),
                              effects.menu);
}

// Input devices on the game window; a missing joystick is noted and play goes on without it.
bool Engine::startInput() {
    // Needs the platform window, the screen size and data/keyboard.ini from the media path.
    if (!input->initialiseInput(platform_->window, screenWidth, screenHeight, mediaPath("data", "keyboard.ini"))) {
        return fail("Could Not Initiate Controllers.");
    }
    // The result is kept in joystickFound. A missing joystick is only logged and still returns
    // true.
    joystickFound = input->findJoystick();
    if (!joystickFound) log("No JoyStick Found.");
    return true;
}

bool Engine::startUp(int width, int height, bool fullScreen) {
    // Stored first because the camera, scene target, input and overlay steps below read
    // screenWidth and screenHeight.
    screenWidth = width;
    screenHeight = height;
    log("Resolution:");
    char size[32];
    // Two ints take at most 11 characters each, so "X X Y" fits in 32 bytes; 1024 and 768 give
    // "1024 X 768".
    std::snprintf(size, sizeof size, "%i X %i", width, height);
    log(size);

    // Reset before reading so that no values from an earlier startUp carry into this one.
    config = Configuration{};
    const std::string configurationPath = mediaPath("data", "configure.orv");
    if (readConfiguration(configurationPath, config)) {
        log("Loaded Configuration from File.");
    } else {
        log("Loaded Default Configuration.");
    }
    // Each note returned by boundCapacities for this configuration is logged.
    for (const std::string& note : boundCapacities(config)) log(note);
    // The title is read from the same configuration file.
    platform::setWindowTitle(platform_->window, readWindowTitle(configurationPath).c_str());

    GraphicsDevice& device = GraphicsDevice::instance();
    // The device must exist before the chain, because render targets, effects and the scene target
    // use it. On failure nothing else is created.
    if (!device.create(platform_->window, width, height, fullScreen)) {
        // The log keeps its fixed text; the driver's own words go where a developer will see them.
        reportDetail(device.lastError());
        return fail("Failed To Init DirectX.");
    }

    const bool created =
        startStep("Failed To Load Fonts.", [this] { fonts = std::make_unique<FontList>(config.maxFonts); }) &&
        startStep("Failed To Create FontQue.", [this] { fontQue = std::make_unique<FontQue>(); }) &&
        startStep("Failed To Create Hash Manager.", [this] { hashManager = std::make_unique<HashManager>(); }) &&
        startStep("Failed To Create Sound Manager.", [this] { soundManager = createSoundManager(*this); }) &&
        startStep("Failed To Create Camera.", [this] { camera = std::make_unique<Camera>(); }) &&
        startStep("Failed To Create Input Controller.", [this] {
            // The input source is chosen from platform_->inputScript.
            input = std::make_unique<InputController>(makeInputSource(platform_->inputScript));
        }) &&
        startStep("Failed To Create Materials Manager.",
                  [this] { materials = std::make_unique<MaterialsManager>(); }) &&
        startStep("Failed To Create Overlay Manager.",
                  [this] { overlayManager = std::make_unique<OverlayManager>(); }) &&
        startStep("Failed To Create Effects Manager.",
                  [this] { effectsManager = std::make_unique<EffectsManager>(config.maxEffects); }) &&
        startStep("Failed To Create Particle System Manager.",
                  [this] { particles = std::make_unique<ParticleSystemManager>(); }) &&
        startStep("Failed To Create Light Manager.", [this] { lightManager = std::make_unique<LightManager>(); }) &&
        startStep("Failed To Create Menu Manager.", [this] { menuManager = std::make_unique<MenuManager>(); }) &&
        startStep("Failed To Create Weapons Manager.", [this] {
            // The scope texture callback checks weapons on every call. shutDown releases weapons
            // before the menu, so the callback then returns nullptr instead of dereferencing a
            // null pointer. This step relies on menuManager having been created earlier in the
            // chain.
            weapons = std::make_unique<WeaponsManager>();
            menuManager->scopeTexture = [this]() -> const gfx::BaseTexture* {
                return weapons ? weapons->scopeTexture() : nullptr;
            };
        }) &&
        startStep("Failed To Create Point Manager.",
                  [this] { points = std::make_unique<PointManager>(config.pointList); }) &&
        startStep("Failed To Create Visibility Arrays.",
                  [this] { visibility = std::make_unique<VisibilityLists>(config); }) &&
        startStep("Failed To Create Glow Target One.", [this] { createRenderTarget(glowTargets[0]); }) &&
        startStep("Failed To Create Glow Target Two.", [this] { createRenderTarget(glowTargets[1]); }) &&
        startStep("Failed To Create Glow Target Three.", [this] { createRenderTarget(glowTargets[2]); }) &&
        startStep("Failed To Create Shadow Target One.", [this] { createRenderTarget(shadowTargets[0]); }) &&
        startStep("Failed To Create Shadow Target Two.", [this] { createRenderTarget(shadowTargets[1]); }) &&
        startStep("Failed To Create Collision Manager.", [this] { collision = std::make_unique<CollisionManager>(); }) &&
        startStep("Failed To Create Projectile Manager.",
                  [this] { projectiles = std::make_unique<ProjectileManager>(); }) &&
        startStep("Failed To Init Glow Target One.",
                  [this] { initialiseGlowTarget(*this, *glowTargets[0], config.glowTarget); }) &&
        startStep("Failed To Init Glow Target Two.",
                  [this] { initialiseGlowTarget(*this, *glowTargets[1], config.glowTarget); }) &&
        startStep("Failed To Init Glow Target Three.",
                  [this] { initialiseGlowTarget(*this, *glowTargets[2], config.glowTarget); }) &&
        startStep("Failed To Init Shadow Target Two.",
                  [this] { initialiseShadowTarget(*this, *shadowTargets[1], config.projectTarget); }) &&
        startStep("Failed To Init Shadow Target One.",
                  [this] { initialiseShadowTarget(*this, *shadowTargets[0], config.shadowTarget); }) &&
        startStep("Failed To Load All Effects.", [this] {
            // Computed from both shadow target sizes before the effects load.
            frame.textureAdjust = textureAdjustMatrices(config.shadowTarget.size, config.projectTarget.size);
            // A false result is turned into an exception so that startStep reports "Failed To Load
            // All Effects."
            if (!loadDefaultEffects(*this, *effectsManager, effects, shadowSwitchesOf(config))) {
                throw std::runtime_error("an effect did not load");
            }
        }) &&
        startStep("Could Not Obtain Primary Surfaces.", [this] { takePrimarySurfaces(primarySurfaces); }) &&
        startStep("Could Not Create Scene Target.", [this] {
            // Dereferences the device's inner pointer. The primary surfaces have just been taken
            // for the scene target to use.
            sceneTarget = createSceneTarget(*this, *GraphicsDevice::instance().device(), config.renderScale,
                                            screenWidth, screenHeight);
        }) &&
        startInput() &&
        startStep("Could Not Init Camera.", [this] { startCamera(*camera, config, screenWidth, screenHeight); }) &&
        startStep("Could Not Load Script Commands.", [this] { fillCommandTable(hashManager->commands); }) &&
        startStep("Could Not Load Render States.", [this] {
            // Built from hashManager's renderStates after the command table is filled. The
            // particle data load that follows receives this table.
            renderStateTables = std::make_unique<RenderStateTables>();
            renderStateTables->build(hashManager->renderStates);
        }) &&
        (particles->loadParticleData(*this, renderStateTables.get(), config.particleFile.view()) || fail("Could Not Load Particle Data.")) &&
        (particles->initialiseParticles(*this, effectsManager.get(), effects.particles) ||
         fail("Could Not Init Particle System.")) &&
        (overlayManager->initialise(screenWidth, screenHeight, config.glowTarget.size) ||
         fail("Could Not Init Overlay.")) &&
        startGameScript() &&
        (loadMenuScript(config.menuScript.view()) || fail("Could Not Load MENU Script.")) &&
        startStep("Could Not Create Volume Texture.", [this] {
            // Only a negative result is a failure; zero and above count as success.
            if (lightManager->createVolumeTexture() < 0) throw std::runtime_error("no volume texture");
        }) &&
        (loadSoundList(*this, *soundManager, config.soundsFile.view()) || fail("Could Not Load Sound List.")) &&
        (projectiles->load(*this, config.projectilesFile.c_str()) || fail("Could Not Load Projectile Data.")) &&
        (weapons->load(*this, config.weaponsFile.c_str()) || fail("Could Not Load Weapons Data.")) &&
        startStep("Could Not Create Soundtrack Manager.",
                  [this] { soundtrack = std::make_unique<SoundtrackManager>(); });
    // fail has already logged and posted the quit request, so this only skips the success lines.
    if (!created) return false;

    log("Engine Initiated Successfully.");
    log("------------------------------");
    return true;
}
