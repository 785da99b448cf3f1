#include "ui/FontQue.h"

#include "gfx/Device.h"
#include "gfx/Font.h"
#include "ui/FontList.h"

bool FontQue::queueText(const TextRequest& request) {
    if (count_ >= kCapacity) return false;
    requests_[static_cast<std::size_t>(count_++)] = request;
    return true;
}

std::uint32_t requestColour(const TextRequest& r) {
    const auto byte = [](int component) { return static_cast<std::uint32_t>(component) & 0xFFu; };
    return byte(r.alpha) << 24 | byte(r.red) << 16 | byte(r.green) << 8 | byte(r.blue);
}

gfx::Rect requestRectangle(const TextRequest& r, int fontWidth, int fontHeight) {
    const int length = static_cast<int>(r.text.view().size());
    return {r.x, r.y, r.x + fontWidth * (length + 1), r.y + fontHeight};
}

namespace {

// A font described with width or height 0 (or a negative character height) gets its measured size,
// so its text is not clipped away by an empty rectangle.
int describedOr(int described, int measured) { return described > 0 ? described : measured; }

}  // namespace

// Consecutive requests in one font go out as one draw; a change of font draws what the previous
// font holds first, so the requests keep their order on screen.
void FontQue::render(FontList& fonts, gfx::Device* device) {
    const int count = count_;
    count_ = 0;
    if (!device) return;
    gfx::Font* batch = nullptr;
    for (int i = 0; i < count; ++i) {
        const TextRequest& r = requests_[static_cast<std::size_t>(i)];
        Font* slot = fonts.font(r.font);
        if (!slot || !slot->font) continue;
        gfx::Font& font = *slot->font;
        if (batch && batch != &font) batch->drawQueued(*device);
        batch = &font;
        const gfx::Rect rect = requestRectangle(r, describedOr(slot->description.width, font.averageWidth()),
                                                describedOr(slot->description.height, font.lineHeight()));
        font.queueText(r.text.view(), rect, 0, requestColour(r));
    }
    if (batch) batch->drawQueued(*device);
}
