// The interface's share of a frame at its limits: 100 menu images and 100 lines of 40 characters
// queued as the commands queue them, then drawn. The GPU's work (llvmpipe threads) is finished
// outside the timed region, so the CPU column is the engine's own cost per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "render/EffectsManager.h"
#include "ui/FontList.h"
#include "ui/FontQue.h"
#include "ui/InterfaceFrame.h"
#include "ui/MenuManager.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kRequests = 100;

// An engine on a hidden offscreen window with the shipped menu effect and one demo image, in a game
// root of its own (the engine writes its logs there).
class InterfaceBench {
public:
    InterfaceBench() {
        const std::filesystem::path game = std::filesystem::path(ORVAL_SOURCE_DIR) / "game";
        root_ = std::filesystem::temp_directory_path() / ("orval-bench-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "textures");
        std::filesystem::copy(game / "shaders", root_ / "shaders");
        std::filesystem::copy_file(game / "textures" / "button_play.png", root_ / "textures" / "button_play.png");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("orval bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_ || !GraphicsDevice::instance().create(window_, kWidth, kHeight, false)) return;
        engine_ = std::make_unique<Engine>(root_.string());
        engine_->screenWidth = kWidth;
        engine_->screenHeight = kHeight;
        engine_->effectsManager = std::make_unique<EffectsManager>(1);
        engine_->effects.menu = engine_->effectsManager->loadEffect(*engine_, "menuEffect.fx");
        engine_->fonts = std::make_unique<FontList>(1);
        engine_->fontQue = std::make_unique<FontQue>();
        engine_->menuManager = std::make_unique<MenuManager>();
        FontDescription font;
        font.height = 16;
        font.faceName = "DejaVu Sans";
        ready_ = engine_->loadMenuScript("none.s") &&
                 engine_->menuManager->loadTexture(*engine_, "button_play.png") == 0 &&
                 engine_->fonts->addFont(*engine_, font) == 0;
    }
    ~InterfaceBench() {
        engine_.reset();
        GraphicsDevice::instance().release();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::filesystem::remove_all(root_);
    }

    bool ready() const { return ready_; }
    Engine& engine() { return *engine_; }

private:
    std::filesystem::path root_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Engine> engine_;
    bool ready_ = false;
};

void queueImages(MenuManager& menu) {
    for (int i = 0; i < kRequests; ++i) {
        menu.queueImage(0, 0.1f * static_cast<float>(i), 32, 128, 64 + (i % 10) * 56, 24 + (i / 10) * 46, 1.0f,
                        i % 2 == 0);
    }
}

void queueText(FontQue& que) {
    TextRequest request;
    request.font = 0;
    request.text.assign("The quick brown fox jumps over the lazy.");  // 40 characters
    for (int i = 0; i < kRequests; ++i) {
        request.x = (i % 2) * 320;
        request.y = (i / 2) * 9;
        request.red = i * 7;
        request.green = 255;
        request.blue = i * 3;
        request.alpha = 255;
        que.queueText(request);
    }
}

void finishGpu(benchmark::State& state) {
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
}

// Range 0 picks what is queued each frame: bit 0 the images, bit 1 the text.
void interfaceFrame(benchmark::State& state) {
    InterfaceBench bench;
    if (!bench.ready()) {
        state.SkipWithError("no device, menu effect, image or font");
        return;
    }
    Engine& engine = bench.engine();
    const bool images = (state.range(0) & 1) != 0;
    const bool text = (state.range(0) & 2) != 0;
    for (auto _ : state) {
        if (images) queueImages(*engine.menuManager);
        if (text) queueText(*engine.fontQue);
        renderInterface(engine.interfaceFrame(), engine.overlayRequest);
        finishGpu(state);
    }
}
BENCHMARK(interfaceFrame)
    ->ArgName("images1_text2")
    ->Arg(3)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
