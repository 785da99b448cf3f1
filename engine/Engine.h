#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Configuration.h"
#include "core/Content.h"
#include "core/Frustum.h"
#include "engine/FrameStageTimes.h"
#include "engine/LevelLoader.h"
#include "core/LineLog.h"
#include "math/Matrix.h"
#include "render/EffectIndices.h"
#include "render/DrawContext.h"
#include "render/PrimarySurfaces.h"
#include "render/ShadowCasters.h"

struct SDL_Window;
class Camera;
class CollisionManager;
class EffectsManager;
class FloorGrassManager;
class FontList;
class ForestManager;
class GrassManager;
class FontQue;
class LightManager;
class MaterialsManager;
class MenuManager;
class OverlayManager;
class ParticleSystemManager;
class RenderTarget;
class SceneTarget;
struct CollisionScene;
struct InterfaceFrame;
struct ModelDrawSetup;
struct ObjectDrawSetup;
struct PhysicsLevel;
struct ScreenPassSetup;
struct ShadowPassSetup;
class GameScript;
class skEvaluator;
class HashManager;
class InputController;
class ModelList;
class PawnList;
class PhysicsManager;
class Player;
class PointManager;
class ProjectileManager;
class RenderStateTables;
class SkyBoxManager;
class SoundManager;
class SoundtrackManager;
class TerrainManager;
class TextureList;
class TriggerManager;
struct VisibilityLists;
struct WorldLoad;
class WaterManager;
class WeaponsManager;
class WorldManager;

namespace gfx {
class CubeTexture;
}

namespace platform {
class Dialogs;
class FrameClock;
class MessagePump;
struct InputScript;
}  // namespace platform

// What the main loop needs from the platform, and the run options of the command line.
struct EnginePlatform {
    SDL_Window* window = nullptr;
    platform::MessagePump* messages = nullptr;
    platform::FrameClock* clock = nullptr;
    int frameLimit = 0;          // idle iterations before the quit request; 0: none
    std::string screenshotPath;  // PNG of the last presented frame, written before the device goes
    platform::Dialogs* dialogs = nullptr;  // message boxes of the image captures; none: console only
    const platform::InputScript* inputScript = nullptr;  // a recorded play in place of the devices
    bool stageTimes = false;  // measure the frame's stages and print them on the console at the end
};

// The one object that owns every manager, every resource list and all global game state. Managers
// reach it through `theEngine`.
class Engine : public Content {
public:
    static constexpr int kMenuMode = 0;
    static constexpr int kGameMode = 1;

    // `gameRoot` is the folder that holds data/, scripts/, ... and receives the logs.
    explicit Engine(std::string gameRoot);
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Start-up, then frames until the quit message; releases the graphics device before returning.
    void mainLoop(const EnginePlatform& platform, int width, int height, bool fullScreen);

    // Content: the log lines, the console detail, paths inside the game root, and the tables loaders
    // share. Media paths use backslashes as '/', match names case-insensitively when the exact one is
    // missing, and are recorded in `mediaLog` while `mediaLogging` is on.
    void log(std::string_view text) override { messageLog.append(text); }
    void log(std::string_view text, std::string_view name) override;
    void reportDetail(std::string_view detail) const override;
    std::string mediaPath(std::string_view subFolder, std::string_view name) override;
    const Configuration& configuration() const override { return config; }
    HashManager* nameTables() override { return hashManager.get(); }
    TextureList* textureList() override { return textures.get(); }

    // What the level's subsystems read of each other, gathered when they run: the player's collision
    // partners, and what the world and physics files are read against.
    CollisionScene collisionScene() const;
    WorldLoad worldLoad() const;
    PhysicsLevel physicsLevel() const;

    // Level objects: create them empty; unload everything a level holds (posting the quit request
    // when a release fails); reset = clear `levelLoaded`, then unload.
    void createLevelObjects();
    void unloadLevel();
    void resetLevel();

    // Posts the quit message: the main loop ends when it next polls, after the current frame.
    void postQuitMessage();
    // The platform the main loop runs on; set by the main loop, or by a host that drives the engine
    // itself (tools and tests).
    void usePlatform(const EnginePlatform* platform) { platform_ = platform; }
    const EnginePlatform* platform() const { return platform_; }

    // Adds one idle iteration's clock reading to the frame times.
    void advanceFrameClock(std::uint64_t nowMs);
    // The frame of the current mode: menu or game; any other mode runs nothing.
    void runFrame();
    // Places the camera after the player by the camera mode; the player takes the head bob back.
    void placeCamera();
    // The frame state with what draws need of the managers and actors: camera, shadow switches and
    // maps, light volume, muzzle flash and the player's light. Taken once by each draw.
    DrawContext drawContext() const;
    // What the shadow pass and the full-screen passes draw with, gathered the same way.
    ShadowPassSetup shadowPassSetup() const;
    ScreenPassSetup screenPassSetup() const;
    // What an animated model draws with: the frame, the level's textures, the pawn and shadow effects.
    ModelDrawSetup modelDrawSetup() const;
    // What the physics objects draw with: the frame, the object effect, the level's models and textures.
    ObjectDrawSetup objectDrawSetup() const;
    // The interface's parts with what their draws read: passes, switches, overlay image, screen size.
    InterfaceFrame interfaceFrame() const;

    // Loads "scripts/<fileName>" as "MENU" with first order "INIT" and starts the menu with it and the
    // menu effect. False when the script cannot be made ("Could Not Menu Script" and the path are
    // logged) or the menu's quad cannot be made.
    bool loadMenuScript(std::string_view fileName);

    const std::string& gameRoot() const { return gameRoot_; }

    // Frame and mode.
    int mode = kMenuMode;
    double frameTime = 0.0;
    double smoothedFrameTime = 0.0;
    bool quitRequested = false;
    int screenWidth = 0;
    int screenHeight = 0;

    // Logs and paths.
    LineLog messageLog;
    LineLog mediaLog;
    bool mediaLogging = true;

    Configuration config;

    // Managers created once at start-up, in start-up order; null until created.
    std::unique_ptr<FontList> fonts;
    std::unique_ptr<FontQue> fontQue;
    std::unique_ptr<HashManager> hashManager;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<InputController> input;
    std::unique_ptr<MaterialsManager> materials;
    std::unique_ptr<OverlayManager> overlayManager;
    std::unique_ptr<EffectsManager> effectsManager;
    std::unique_ptr<ParticleSystemManager> particles;
    std::unique_ptr<LightManager> lightManager;
    std::unique_ptr<MenuManager> menuManager;
    std::unique_ptr<WeaponsManager> weapons;
    std::unique_ptr<PointManager> points;  // its waypoints belong to the level
    std::array<std::unique_ptr<RenderTarget>, 3> glowTargets;
    std::array<std::unique_ptr<RenderTarget>, 2> shadowTargets;  // depth map, projected map
    std::unique_ptr<SceneTarget> sceneTarget;  // only while the render scale is below 1
    std::unique_ptr<CollisionManager> collision;
    std::unique_ptr<ProjectileManager> projectiles;  // its live projectiles outlast level changes
    std::unique_ptr<RenderStateTables> renderStateTables;
    std::unique_ptr<SoundtrackManager> soundtrack;
    std::unique_ptr<GameScript> gameScript;
    // The script interpreter with the globals all scripts share; lives as long as the Engine.
    std::unique_ptr<skEvaluator> interpreter;

    // Level objects: created afresh for every level and destroyed when it is unloaded.
    std::unique_ptr<TextureList> textures;
    std::unique_ptr<ModelList> models;
    std::unique_ptr<PawnList> pawns;
    std::unique_ptr<WorldManager> world;
    std::unique_ptr<TriggerManager> triggers;
    std::unique_ptr<Player> player;  // only when the level file has a player section
    std::unique_ptr<TerrainManager> terrains;
    std::unique_ptr<SkyBoxManager> skyBox;
    std::unique_ptr<PhysicsManager> physics;
    std::unique_ptr<WaterManager> water;
    // Created by the level's foliage file.
    std::unique_ptr<ForestManager> forests;
    std::unique_ptr<GrassManager> grass;
    std::unique_ptr<FloorGrassManager> floorGrass;

    // The sub-file loads of a level file, registered by the managers that read those files.
    LevelSubLoaders levelLoaders;

    // Level and render state read by other parts of the engine.
    bool levelLoaded = false;
    // Level loads asked for while the level's own scripts ran, carried out once they have returned
    // (binding/LevelLoadRequests.h); the depth of the frame's pawn and trigger turns in progress.
    std::vector<std::string> pendingLevelLoads;
    int levelTurnDepth = 0;
    bool foliageLoaded = false;
    bool indoors = false;
    float gravity[3] = {0.0f, -9.8f, 0.0f};  // until a level's gravity arrives
    float terrainScale = 0.0f;    // from the level's terrain file
    float terrainSpacing = 0.0f;  // world units per terrain grid square
    // The frame's visibility lists, rebuilt at the end of every game update.
    std::unique_ptr<VisibilityLists> visibility;
    // Fog, sun, frustum and the shadow pass in progress: what every draw reads of the frame.
    FrameState frame;
    FrameStageTimes stageTimes;
    // The shadow pass draws what the owners of each caster kind register here.
    ShadowCasters shadowCasters;
    ShadowReuse shadowReuse;
    EffectIndices effects;
    PrimarySurfaces primarySurfaces;
    std::unique_ptr<gfx::CubeTexture> normalsCubeTexture;
    int currentPawn = -1;
    bool renderWeapon = true;
    bool joystickFound = false;
    int cameraMode = 0;
    bool overlayRequest = false;
    int overlayRequestIndex = -1;

private:
    bool startUp(int width, int height, bool fullScreen);
    bool startGameScript();
    bool startInput();
    bool fail(std::string_view message);
    // One start-up step: false, with `failureMessage` logged and the quit posted, when it throws.
    bool startStep(std::string_view failureMessage, const std::function<void()>& step);
    // One release step of unloading or shutdown: a throw logs `failureMessage` and the sequence goes
    // on. True when it threw.
    bool releaseStep(std::string_view failureMessage, const std::function<void()>& step);
    void installLevelLoaders();
    void installShadowCasters();
    void describeShadowPawns(ShadowFingerprint& fingerprint) const;
    void describeShadowSegments(ShadowFingerprint& fingerprint) const;
    void gameUpdate();
    void runGameScript();
    void rebuildVisibility();
    void renderFrame();
    void renderWorld();
    void saveFrameShots(const EnginePlatform& platform, int frame);
    void shutDown();
    void writeLogs();

    std::string gameRoot_;
    const EnginePlatform* platform_ = nullptr;
    double frameTimeSum_ = 0.0;
    int frameCount_ = 0;
    bool clockStarted_ = false;
    std::uint64_t lastClockMs_ = 0;
};

// The single process-wide engine: set by the constructor, cleared by the destructor.
extern Engine* theEngine;
