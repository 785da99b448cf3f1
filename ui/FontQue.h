#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/FixedName.h"

class FontList;
namespace gfx {
class Device;
struct Rect;
}  // namespace gfx

// One line of text to draw at the end of the frame: top-left corner in pixels, colour components
// taken modulo 256.
struct TextRequest {
    int font = -1;
    FixedName<256> text;  // at most 255 characters; longer text is cut
    int x = 0, y = 0;
    int red = 0, green = 0, blue = 0, alpha = 0;
};

// The text of one frame, collected while scripts run and drawn on top of everything at the end of
// the frame.
class FontQue {
public:
    static constexpr int kCapacity = 100;

    // Refused (false) when the queue is full.
    bool queueText(const TextRequest& request);
    int count() const { return count_; }
    const TextRequest& request(int index) const { return requests_[static_cast<std::size_t>(index)]; }

    // Draws every request whose font exists, in order, then empties the queue.
    void render(FontList& fonts, gfx::Device* device);

private:
    std::array<TextRequest, kCapacity> requests_{};
    int count_ = 0;
};

// The colour of a request as 0xAARRGGBB; each component keeps its low eight bits, so 300 is 44
// and -1 is 255.
std::uint32_t requestColour(const TextRequest& request);

// The rectangle a request is drawn into: from its corner, (length + 1) average character widths
// wide and one cell high, the font's described width and height where they are positive and its
// measured ones otherwise.
gfx::Rect requestRectangle(const TextRequest& request, int fontWidth, int fontHeight);
