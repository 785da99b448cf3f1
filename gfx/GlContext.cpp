/*
 * Holds the live context id and hands out increasing ids starting at 1, so 0 means none.
 */
#include "gfx/GlContext.h"

namespace gfx {
namespace {

std::uint64_t live = 0;
std::uint64_t lastId = 0;

} // namespace

std::uint64_t liveContext()
{
    return live;
}

void setLiveContext(std::uint64_t context)
{
    live = context;
}

std::uint64_t newContextId()
{
    return ++lastId;
}

} // namespace gfx
