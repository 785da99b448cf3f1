#include "platform/Clock.h"

#include <SDL.h>

namespace platform {

std::uint64_t SdlClock::nowMs() { return SDL_GetTicks64(); }

}  // namespace platform
