/*
 * Owns the SDL video subsystem, a window and a device for one test, and tears them down in reverse
 * order. Failures are recorded rather than thrown, so every user checks ok() first.
 */
#pragma once
// A hidden SDL window on the offscreen video driver with a gfx::Device on it, for rendering tests.
// Usage: HeadlessGl gl(64, 64); ASSERT_TRUE(gl.ok()) << gl.error(); gl.device().clear(...);
#include "gfx/Device.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

namespace orval::test {

class HeadlessGl {
public:
    HeadlessGl(int width, int height)
    {
        // Overwrites any SDL_VIDEODRIVER already set in the environment, so the tests never need a
        // display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        // Recorded so the destructor quits only a subsystem this object started.
        videoStarted_ = true;
        window_ = SDL_CreateWindow("orval test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = std::string("SDL window: ") + SDL_GetError();
            return;
        }
        if (!device_.create(window_, width, height))
            error_ = device_.lastError();
    }
    ~HeadlessGl()
    {
        // The device goes first, while its window still exists, then the window, then the video
        // subsystem.
        device_.release();
        if (window_)
            SDL_DestroyWindow(window_);
        if (videoStarted_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A copy would destroy the same window and device a second time.
    HeadlessGl(const HeadlessGl&) = delete;
    HeadlessGl& operator=(const HeadlessGl&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    gfx::Device& device() { return device_; }
    SDL_Window* window() { return window_; }

private:
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    gfx::Device device_;
    std::string error_;
};

} // namespace orval::test
