#include "platform/Clock.h"

#include <SDL.h>

namespace platform {

std::uint64_t SdlClock::nowMs() { return SDL_GetTicks64(); }

void SdlClock::waitUntilMs(std::uint64_t deadlineMs) {
    const std::uint64_t now = SDL_GetTicks64();
    if (deadlineMs > now) SDL_Delay(static_cast<Uint32>(deadlineMs - now));
}

}  // namespace platform
