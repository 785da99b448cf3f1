#include "simscript/skStackLimit.h"

#include <cstddef>
#include <pthread.h>

namespace {

constexpr std::size_t minimumReserve = 1024 * 1024;
// Used when the thread's stack bounds cannot be read.
constexpr std::size_t assumedBudget = 4 * 1024 * 1024;

struct StackBounds {
    const char* lowest = nullptr;
    std::size_t size = 0;
};

// Reading the bounds of the main thread parses the process maps: once per thread.
StackBounds currentThreadStack()
{
    StackBounds bounds;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return bounds;
    void* lowest = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attributes, &lowest, &size) == 0) {
        bounds.lowest = static_cast<const char*>(lowest);
        bounds.size = size;
    }
    pthread_attr_destroy(&attributes);
    return bounds;
}

}  // namespace

// A quarter of the stack, and at least a megabyte, stays in reserve.
const char* skLowestCallAddress(const char* here)
{
    thread_local const StackBounds bounds = currentThreadStack();
    if (!bounds.lowest || here < bounds.lowest || here >= bounds.lowest + bounds.size)
        return here - assumedBudget;
    std::size_t reserve = bounds.size / 4;
    if (reserve < minimumReserve)
        reserve = minimumReserve;
    const char* const limit = bounds.lowest + reserve;
    return limit < here ? limit : here;
}
