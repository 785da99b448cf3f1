#pragma once
// A typeface found by name through fontconfig and opened with FreeType, sized in pixels, that
// rasterises single glyphs into coverage bitmaps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gfx {

// What a font asks for, in the terms text fonts are described by: cell height in pixels (negative:
// character height), average character width (0: the face's own proportions), weight 100..900
// (0: normal), italic, and the face name ("": the default sans face).
// Largest cell or em height, and largest width, a font may ask for.
constexpr int kMaxFontSize = 512;

struct FontRequest {
    int height = 0;
    int width = 0;
    int weight = 0;
    bool italic = false;
    std::string faceName;
};

// One rasterised glyph: coverage 0..255, row 0 at the top, and its placement from the pen position
// on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;     // from the pen to the bitmap's left edge
    int top = 0;      // from the baseline up to the bitmap's top row
    int advance = 0;  // pen movement in whole pixels
    std::vector<std::uint8_t> coverage;
};

class FontFace {
public:
    // Null with the reason in `error` when no installed face matches at all or FreeType cannot open
    // or size it. A face name that is not installed gets fontconfig's nearest match (a
    // metric-compatible face where one is installed, else the default sans face): see `family()`.
    static std::unique_ptr<FontFace> open(const FontRequest& request, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& family() const { return family_; }
    const std::string& file() const { return file_; }
    int ascent() const { return ascent_; }
    int lineHeight() const { return lineHeight_; }
    // The average advance of the lower-case letters, after any width scaling.
    int averageWidth() const { return averageWidth_; }

    // The glyph of a Unicode code point (the face's missing-glyph shape when it has none).
    bool rasterise(char32_t codePoint, GlyphBitmap& glyph, std::string& error) const;

private:
    struct Handles;
    FontFace(std::unique_ptr<Handles> handles, std::string family, std::string file);
    bool applySize(const FontRequest& request, std::string& error);
    int measureAverageWidth() const;

    std::unique_ptr<Handles> handles_;
    std::string family_;
    std::string file_;
    int ascent_ = 0;
    int lineHeight_ = 0;
    int averageWidth_ = 0;
};

} // namespace gfx
