/*
 * Takes one SDL event per poll and reports None once the queue is empty; postQuit queues an
 * SDL_QUIT that a later poll returns.
 */
#include "platform/MessagePump.h"

#include <SDL.h>

namespace platform {

Message SdlMessagePump::poll() {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return Message::None;
    return event.type == SDL_QUIT ? Message::Quit : Message::Other;
}

void SdlMessagePump::postQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace platform
