// The mouse cursor, with its image taken from a texture.
#include "gfx/Device.h"

namespace gfx {

bool Device::setCursorProperties(int hotX, int hotY, const Texture* texture)
{
    std::vector<std::uint32_t> argb;
    if (!context_ || !texture || !texture->readArgb(argb)) {
        lastError_ = "The cursor needs a readable texture";
        return false;
    }
    return cursor_.setImage(argb, texture->width(), texture->height(), hotX, hotY, lastError_);
}

bool Device::showCursor(bool visible)
{
    const bool wasVisible = cursor_.visible();
    cursor_.show(visible);
    return wasVisible;
}

} // namespace gfx
