#pragma once

#include <SDL.h>

#include <filesystem>

#include "engine/EngineFixture.h"
#include "core/GraphicsDevice.h"
#include "gfx/Device.h"

// An engine fixture on a hidden offscreen window, with the shipped default effects copied into the
// test's game root. `startDevice` creates the process-wide device on the window for tests that drive
// parts of the engine by hand; a full start-up creates it itself from `platformOnWindow`.
class RenderGlFixture : public EngineFixture {
public:
    static constexpr int kScreenSize = 64;

protected:

    void SetUp() override {
        EngineFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("orval test", 0, 0, kScreenSize, kScreenSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        savedDevice = GraphicsDevice::replaceInstance(std::make_unique<GraphicsDevice>());
        std::filesystem::copy(std::filesystem::path(ORVAL_SOURCE_DIR) / "game" / "shaders", root / "shaders");
    }
    void TearDown() override {
        GraphicsDevice::instance().release();  // before its window goes
        EngineFixture::TearDown();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    gfx::Device& startDevice() {
        GraphicsDevice& device = GraphicsDevice::instance();
        if (!device.device()) {
            EXPECT_TRUE(device.create(window, kScreenSize, kScreenSize, false)) << device.lastError();
        }
        return *device.device();
    }

    EnginePlatform platformOnWindow(int frameLimit) {
        EnginePlatform p = platformWith(frameLimit);
        p.window = window;
        return p;
    }

    SDL_Window* window = nullptr;
};
