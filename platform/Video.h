#pragma once

#include <string>

struct SDL_Window;

namespace platform {

struct ScreenMode;

// Owns SDL's video subsystem and the one window. Headless runs use SDL's offscreen driver, which
// still gives a real OpenGL context (through EGL) but shows nothing and asks nothing.
class Video {
public:
    Video() = default;
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video();

    // Call before anything else in SDL; false with error() filled when SDL cannot start.
    bool start(bool headless);
    // Outer size exactly width x height, as the back buffer; the title comes with the configuration.
    bool openWindow(const ScreenMode& mode);

    SDL_Window* window() const { return window_; }
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    bool started_ = false;
    std::string error_;
};

// Names the window after the game; without a window nothing happens.
void setWindowTitle(SDL_Window* window, const char* title);

}  // namespace platform
