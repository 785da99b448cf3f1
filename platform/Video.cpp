/*
 * Owns SDL's start-up and the single window, and keeps SDL's message in error_ when either fails.
 * The destructor destroys the window first and calls SDL_Quit only after a successful start.
 */
#include "platform/Video.h"

#include <SDL.h>

#include "platform/ScreenMode.h"

namespace platform {

Video::~Video() {
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_Quit();
}

bool Video::start(bool headless) {
    // The hint must be set before SDL_Init reads it; the offscreen driver lets the program run
    // without a display.
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    started_ = true;
    return true;
}

bool Video::openWindow(const ScreenMode& mode) {
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (mode.fullScreen ? SDL_WINDOW_FULLSCREEN : 0);
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, mode.width, mode.height,
                               flags);
    if (!window_) error_ = SDL_GetError();
    return window_ != nullptr;
}

void setWindowTitle(SDL_Window* window, const char* title) {
    if (window) SDL_SetWindowTitle(window, title);
}

}  // namespace platform
