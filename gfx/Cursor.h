#pragma once
// The mouse cursor's image and visibility, through SDL.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Cursor;

namespace gfx {

class Cursor {
public:
    Cursor() = default;
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // `argb` is width x height pixels, row 0 at the top; the hot spot is the pixel that points.
    bool setImage(const std::vector<std::uint32_t>& argb, int width, int height, int hotX, int hotY,
                  std::string& error);
    void show(bool visible) const;
    bool visible() const;

private:
    SDL_Cursor* cursor_ = nullptr;
};

} // namespace gfx
