#pragma once

#include <SDL.h>

#include "EngineFixture.h"

// An engine fixture with the real graphics device on a hidden offscreen window, for the parts of the
// engine that load or draw through the GPU.
class EngineGlFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("orval test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        savedDevice = GraphicsDevice::replaceInstance(std::make_unique<GraphicsDevice>());
        ASSERT_TRUE(GraphicsDevice::instance().create(window, 64, 64, false)) << GraphicsDevice::instance().lastError();
    }
    void TearDown() override {
        GraphicsDevice::instance().release();  // before its window goes
        EngineFixture::TearDown();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};
