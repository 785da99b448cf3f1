// CPU cost of one frame's terrain: beginTerrain, then drawTerrain (block culling, and per visible
// segment the matrices, the 225-record upload and the draw), then endTerrain, on the demo game's
// height map and ground textures. The GPU finishes outside the timed region. Two views:
// `demoView` walks the middle of the terrain at eye height with the configured 564-unit far
// distance; `wholeTerrain` looks across the entire terrain from high above a corner with a far
// distance that reaches everything, so every block is drawn. `blockCulling*` time the culling alone:
// on llvmpipe the draws include the driver's vertex processing on the calling thread, which a
// profile shows to be nearly all of the frame; the engine's own share is the culling and the
// staging of each segment's parameters.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "core/HashManager.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "world/TerrainManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kSpacing = 4.0f;  // the demo level's square spacing
constexpr const char* kTerrainFile =
    "SCALE# 0.5 SPACING# 4 TERRAIN# heightmap.png sand.png grass.png dirt.png rock.png none none END#";

struct View {
    math::Vec3 eye;  // y above the ground under the eye
    float yaw, pitch, farDistance;
};

// A game root with the shipped effects and the demo textures, an engine with the terrain loaded.
class TerrainScene {
public:
    TerrainScene() : root_(fs::temp_directory_path() / ("orval-bench-terrain-" + std::to_string(::getpid()))) {
        const fs::path source = fs::path(ORVAL_SOURCE_DIR) / "game";
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::copy(source / "shaders", root_ / "shaders");
        fs::copy(source / "textures", root_ / "textures");
        std::ofstream(root_ / "data" / "terrain.orv") << kTerrainFile;

        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("orval bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_ || !GraphicsDevice::instance().create(window_, kWidth, kHeight, false)) return;

        engine_ = std::make_unique<Engine>(root_.string() + "/");
        engine_->screenWidth = kWidth;
        engine_->screenHeight = kHeight;
        engine_->mediaLogging = false;
        engine_->hashManager = std::make_unique<HashManager>();
        engine_->camera = std::make_unique<Camera>();
        engine_->effectsManager = std::make_unique<EffectsManager>(1);
        engine_->effects.terrain = engine_->effectsManager->loadEffect(*engine_, "terrain.fx");
        engine_->createLevelObjects();
        ready_ = engine_->levelLoaders.terrain("terrain.orv");
    }
    ~TerrainScene() {
        engine_.reset();
        GraphicsDevice::instance().release();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fs::remove_all(root_);
    }

    bool ready() const { return ready_; }
    Engine& engine() { return *engine_; }

    void look(const View& view) {
        Camera& camera = *engine_->camera;
        camera.farDistance = view.farDistance;
        camera.initialiseCamera(engine_->screenWidth, engine_->screenHeight);
        camera.resetCamera();
        camera.yaw(view.yaw);
        camera.pitch(view.pitch);
        const math::Vec3 eye{view.eye.x, view.eye.y + engine_->terrains->heightAt(view.eye.x, view.eye.z), view.eye.z};
        camera.setPosition(-eye);
        engine_->cameraMode = Camera::kFixedMode;
        engine_->placeCamera();
        engine_->frame.frustumPlanes = frustumPlanesFrom(camera.viewProjection());
    }

private:
    fs::path root_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Engine> engine_;
    bool ready_ = false;
};

int drawnSegments(const Terrain& terrain) {
    int blocks = 0;
    for (const int* block = terrain.visibleBlocks(); *block != -1; ++block) ++blocks;
    return blocks * 4;
}

void drawTerrainFrames(benchmark::State& state, const View& view) {
    TerrainScene scene;
    if (!scene.ready()) {
        state.SkipWithError("the terrain did not load");
        return;
    }
    scene.look(view);
    Engine& engine = scene.engine();
    Terrain& terrain = engine.terrains->terrain(0);
    for (auto _ : state) {
        const TerrainPasses passes = terrain.beginTerrain(engine);
        terrain.drawTerrain(engine, passes);
        terrain.endTerrain();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["segments"] = drawnSegments(terrain);
}

void cullBlockFrames(benchmark::State& state, const View& view) {
    TerrainScene scene;
    if (!scene.ready()) {
        state.SkipWithError("the terrain did not load");
        return;
    }
    scene.look(view);
    Terrain& terrain = scene.engine().terrains->terrain(0);
    for (auto _ : state) {
        terrain.cullBlocks(scene.engine().frame.frustumPlanes);
        benchmark::DoNotOptimize(terrain.visibleBlocks()[0]);
    }
    state.counters["segments"] = drawnSegments(terrain);
}

constexpr float kMiddle = 448.0f * kSpacing;
const View kDemoView{{kMiddle, 40.0f, kMiddle}, 0.6f, 0.15f, 564.0f};
const View kWholeTerrain{{-600.0f, 1500.0f, -600.0f}, 0.785f, 0.6f, 20000.0f};

void demoView(benchmark::State& state) { drawTerrainFrames(state, kDemoView); }
BENCHMARK(demoView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void wholeTerrain(benchmark::State& state) { drawTerrainFrames(state, kWholeTerrain); }
BENCHMARK(wholeTerrain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void blockCullingDemoView(benchmark::State& state) { cullBlockFrames(state, kDemoView); }
BENCHMARK(blockCullingDemoView)->Unit(benchmark::kMicrosecond);

void blockCullingWholeTerrain(benchmark::State& state) { cullBlockFrames(state, kWholeTerrain); }
BENCHMARK(blockCullingWholeTerrain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
