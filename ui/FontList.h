#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/FixedName.h"
#include "gfx/Font.h"

class Content;

// How a script describes a font; the mip-level count is kept with it, as glyphs are drawn at their
// own size and never minified.
struct FontDescription {
    int height = 0;
    int width = 0;
    int weight = 0;
    int mipLevels = 1;
    bool italic = false;
    Name32 faceName;
};

// A script-made font: its description and the font made from it.
struct Font {
    FontDescription description;
    std::unique_ptr<gfx::Font> font;
};

// The fonts scripts create, filled in order up to the configured limit and kept until shutdown.
class FontList {
public:
    explicit FontList(int capacity);
    ~FontList();

    // The new font's index, or -1 when the list is full or no font can be made (no message). Every
    // font preloads the glyphs of codes 0..255 and of the preload set, so drawing never rasterises;
    // a preload that fails logs "Could Not Load Font:" or "Could Not Optimize Font:" with the face
    // name and leaves the font usable.
    int addFont(Content& content, const FontDescription& description);

    int count() const { return static_cast<int>(fonts_.size()); }
    int capacity() const { return capacity_; }
    // Null for an index outside the filled slots.
    Font* font(int index);

private:
    int capacity_;
    std::vector<Font> fonts_;
};
