#pragma once
// Text fonts: a typeface (FontFace.h) whose glyphs for the character codes 0..255 (Windows-1252) are
// rasterised once into a texture atlas, and text drawn from it into a rectangle with format flags
// and a colour, as pre-transformed textured quads.
#include "gfx/FontFace.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

class Device;
class Texture;
struct Rect;

// Text format flags, with their Windows values. 0 is left and top aligned, clipped to the rectangle,
// with line feeds starting new lines.
constexpr unsigned DT_TOP = 0x000;
constexpr unsigned DT_LEFT = 0x000;
constexpr unsigned DT_CENTER = 0x001;
constexpr unsigned DT_RIGHT = 0x002;
constexpr unsigned DT_VCENTER = 0x004;
constexpr unsigned DT_BOTTOM = 0x008;
constexpr unsigned DT_SINGLELINE = 0x020;
constexpr unsigned DT_NOCLIP = 0x100;

class Font {
public:
    // Null with the reason in `error` when no face can be opened for the request.
    static std::unique_ptr<Font> create(const FontRequest& request, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontFace& face() const { return *face_; }
    int lineHeight() const { return face_->lineHeight(); }
    int averageWidth() const { return face_->averageWidth(); }

    // Rasterises the glyphs of character codes [first, last] (at most 255) into the atlas, and of
    // every character of `text`; glyphs already there are kept. False with the reason when a glyph
    // cannot be made or the atlas outgrows the device's texture limit.
    bool preloadCharacters(unsigned first, unsigned last, std::string& error);
    bool preloadText(std::string_view text, std::string& error);

    // Draws `text` (one byte per character) into `rect` with `format` and the colour 0xAARRGGBB,
    // blended over the target; the states it changes are restored. Returns the height of the text in
    // pixels, 0 when nothing could be drawn. Characters that were never preloaded are rasterised now.
    // Text queued before and not yet drawn goes out with it, first.
    int drawText(Device& device, std::string_view text, const Rect& rect, unsigned format, std::uint32_t argb);
    // Lays `text` out as drawText does but keeps its quads for drawQueued, so that many texts of this
    // font cost one draw. Returns the height of the text, 0 when its characters cannot be loaded.
    int queueText(std::string_view text, const Rect& rect, unsigned format, std::uint32_t argb);
    // Draws the queued texts in the order they were queued, as drawText does, and empties the queue.
    // False when there was text and it could not be drawn.
    bool drawQueued(Device& device);
    // The width in pixels of one line of text.
    int textWidth(std::string_view line);

private:
    struct Glyph {
        bool loaded = false;
        int x = 0, y = 0;  // place in the atlas
        int width = 0, height = 0, left = 0, top = 0, advance = 0;
    };
    struct Vertex {
        float x, y, z, rhw;
        std::uint32_t colour;
        float u, v;
    };

    explicit Font(std::unique_ptr<FontFace> face);
    bool loadGlyph(unsigned char code, std::string& error);
    bool upload(std::string& error);
    bool ensureLoaded(std::string_view text);
    void growQuadIndices(int quads);
    void appendLine(std::string_view line, float x, float y, const Rect& clip, bool clipped, std::uint32_t colour);

    std::unique_ptr<FontFace> face_;
    std::array<Glyph, 256> glyphs_{};
    // The atlas as white texels with the coverage in alpha, kept on the CPU so that it can grow.
    std::vector<std::uint32_t> atlasPixels_;
    int atlasHeight_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::unique_ptr<Texture> atlas_;
    bool atlasStale_ = false;
    // The quads queued since the last draw, with texture coordinates in texels: the atlas may still
    // grow before they are drawn.
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> quadIndices_;
};

} // namespace gfx
