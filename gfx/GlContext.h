#pragma once
// Which GL context is alive. Every GL object remembers the context it was made in and deletes its
// GL name only while that context lives: the engine releases the device before it destroys its
// textures and buffers, and GL calls without a context must not happen. Creating a GL object
// without a live context fails.
#include <cstdint>

namespace gfx {

// 0 when no device holds a context.
std::uint64_t liveContext();
void setLiveContext(std::uint64_t context);
std::uint64_t newContextId();

// True while `context` (as recorded by an object at creation) is still the live one.
inline bool contextAlive(std::uint64_t context)
{
    return context != 0 && context == liveContext();
}

} // namespace gfx
