/*
 * Sets and shows the SDL mouse cursor. setImage checks the image and hot spot, then builds a
 * colour cursor from a temporary surface over a copy of the pixels. It makes the new cursor
 * current and only then frees the one it replaces, so any failure keeps the old cursor. Visibility
 * is SDL's global state and is not kept in the object.
 */
#include "gfx/Cursor.h"

#include <SDL2/SDL.h>

namespace gfx {

Cursor::~Cursor()
{
    if (cursor_)
        SDL_FreeCursor(cursor_);
}

bool Cursor::setImage(const std::vector<std::uint32_t>& argb, int width, int height, int hotX, int hotY,
                      std::string& error)
{
    if (width <= 0 || height <= 0 || argb.size() != std::size_t(width) * std::size_t(height) || hotX < 0 ||
        hotY < 0 || hotX >= width || hotY >= height) {
        error = "The cursor image or its hot spot is out of range";
        return false;
    }
    // The surface borrows this copy's memory without copying it, and it is freed before the copy
    // goes.
    std::vector<std::uint32_t> pixels = argb;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("Cursor image: ") + SDL_GetError();
        return false;
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (!cursor) {
        error = std::string("Cursor: ") + SDL_GetError();
        return false;
    }
    SDL_SetCursor(cursor);
    if (cursor_)
        SDL_FreeCursor(cursor_);
    cursor_ = cursor;
    return true;
}

void Cursor::show(bool visible) const
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Cursor::visible() const
{
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

} // namespace gfx
