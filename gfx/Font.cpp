/*
 * Builds a texture atlas for the 256 single-byte character codes and draws text from it as
 * textured quads. Each code maps through Windows-1252 to a Unicode code point, is rasterised by
 * FontFace, and is packed into shelves of a CPU pixel buffer. upload copies that buffer to a
 * texture whenever it has changed. queueText loads and uploads the glyphs of its text first, then
 * lays out lines into vertices_ with texel coordinates. drawQueued divides those coordinates by
 * the atlas size only at draw time, because the atlas may grow between queueing and drawing, and
 * it issues one indexed draw inside a StateScope that restores every state it changes.
 */
#include "gfx/Font.h"

#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "gfx/Texture.h"

#include <algorithm>

namespace gfx {

namespace {

// The atlas width is a multiple of this and never below it.
constexpr int kMinAtlasWidth = 256;
// Sizes the atlas for this many glyph cells of twice the line height per row (see loadGlyph).
constexpr int kGlyphsPerAtlasRow = 16;
// The atlas height grows in multiples of this, so adding one row of glyphs seldom forces a new
// texture.
constexpr int kAtlasHeightStep = 64;
constexpr int kPadding = 1;  // keeps neighbouring glyphs out of each other's filtering
// Pre-transformed screen positions, one colour and one texture coordinate pair, in the field order
// of Font::Vertex.
constexpr unsigned kVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// Also the divisor that turns a vertex count into a quad count in drawQueued.
constexpr std::uint32_t kQuadCorners = 4;  // top-left, top-right, bottom-left, bottom-right

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its unassigned codes stay control codes.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80..0x9F go through the table and every other byte is its own code point, for example
// 0x41 to U+0041.
char32_t codePoint(unsigned char code) {
    return code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : code;
}

// C0 codes, DEL and C1 codes; the Windows-1252 codes the table leaves unassigned map back into C1
// and so count as controls too.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Rounds a non-negative value up to a multiple of a positive step, for example roundUp(70, 64) =
// 133 / 64 * 64 = 128.
int roundUp(int value, int step) { return (value + step - 1) / step * step; }

// The render, stage and sampler states text drawing sets, restored afterwards.
struct SavedState {
    // Selects which device getter and setter read() and write() use; stage and sampler states
    // always address stage 0.
    enum Kind { Render, Stage, Sampler } kind;
    unsigned type;
    std::uint32_t value;
    // Filled by the StateScope constructor with the value the device held before the scope.
    std::uint32_t saved = 0;
};

// For its lifetime, sets every listed state to its text-drawing value. The constructor reads each
// old value just before writing the new one, and the destructor writes the old values back.
class StateScope {
public:
    explicit StateScope(Device& device) : device_(device) {
        for (SavedState& s : states_) {
            s.saved = read(s);
            write(s, s.value);
        }
    }
    ~StateScope() {
        // Restoring in reverse order means that, if a state were listed twice, the value from
        // before the scope is the one left behind.
        for (auto it = states_.rbegin(); it != states_.rend(); ++it) write(*it, it->saved);
    }
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

private:
    std::uint32_t read(const SavedState& s) const {
        switch (s.kind) {
        case SavedState::Render: return device_.renderState(s.type);
        case SavedState::Stage: return device_.textureStageState(0, s.type);
        case SavedState::Sampler: return device_.samplerState(0, s.type);
        }
        // Reached only if kind holds a value outside its enumerators.
        return 0;
    }
    void write(const SavedState& s, std::uint32_t value) {
        switch (s.kind) {
        case SavedState::Render: device_.setRenderState(s.type, value); break;
        case SavedState::Stage: device_.setTextureStageState(0, s.type, value); break;
        case SavedState::Sampler: device_.setSamplerState(0, s.type, value); break;
        }
    }

    Device& device_;
    // The array size must equal the number of entries. Glyph alpha is blended over the target,
    // depth and culling are off, texture colour and alpha are modulated by the vertex colour, and
    // point filtering keeps the texel-exact sampling the layout relies on.
    std::array<SavedState, 15> states_{{
        {SavedState::Render, D3DRS_ALPHABLENDENABLE, 1},
        {SavedState::Render, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {SavedState::Render, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {SavedState::Render, D3DRS_ZENABLE, D3DZB_FALSE},
        {SavedState::Render, D3DRS_ZWRITEENABLE, 0},
        {SavedState::Render, D3DRS_CULLMODE, D3DCULL_NONE},
        {SavedState::Render, D3DRS_ALPHATESTENABLE, 0},
        {SavedState::Stage, D3DTSS_COLOROP, D3DTOP_MODULATE},
        {SavedState::Stage, D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {SavedState::Stage, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
        {SavedState::Stage, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
        {SavedState::Stage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
        {SavedState::Stage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
        {SavedState::Sampler, D3DSAMP_MINFILTER, D3DTEXF_POINT},
        {SavedState::Sampler, D3DSAMP_MAGFILTER, D3DTEXF_POINT},
    }};
};

}  // namespace

Font::Font(std::unique_ptr<FontFace> face) : face_(std::move(face)) {}

Font::~Font() = default;

// Fails exactly when FontFace::open fails; its error is passed through unchanged.
std::unique_ptr<Font> Font::create(const FontRequest& request, std::string& error) {
    std::unique_ptr<FontFace> face = FontFace::open(request, error);
    if (!face) return nullptr;
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

// Returns early for glyphs already loaded, so every code is rasterised at most once per font.
// Otherwise it places the bitmap on the current shelf, starting a new shelf below it when the row
// is full.
bool Font::loadGlyph(unsigned char code, std::string& error) {
    Glyph& glyph = glyphs_[code];
    if (glyph.loaded) return true;
    const char32_t c = codePoint(code);
    if (isControl(c)) {
        // Left with zero size and advance, so the glyph takes no atlas room and contributes no
        // quad or width.
        glyph.loaded = true;  // draws nothing and takes no room
        return true;
    }
    GlyphBitmap bitmap;
    if (!face_->rasterise(c, bitmap, error)) return false;

    // The line height is fixed when the face opens, so this width never changes for a font; upload
    // relies on that. Example: line height 16 gives 16 * 2 * 16 = 512, already a multiple of 256;
    // line height 10 gives 320, which rounds up to 512.
    const int atlasWidth = std::max(kMinAtlasWidth, roundUp(face_->lineHeight() * 2 * kGlyphsPerAtlasRow, kMinAtlasWidth));
    // A glyph this wide cannot fit on any shelf, even an empty one.
    if (bitmap.width + kPadding > atlasWidth) {
        error = "glyph wider than the font atlas";
        return false;
    }
    // The new shelf starts below the tallest glyph of the current one plus padding.
    if (shelfX_ + bitmap.width + kPadding > atlasWidth) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Existing rows stay in place because the row stride is fixed, and new texels are transparent
    // white. Example: shelfY_ 60 and a bitmap height of 12 give roundUp(73, 64) = 128 rows.
    if (shelfY_ + bitmap.height > atlasHeight_) {
        atlasHeight_ = roundUp(shelfY_ + bitmap.height + kPadding, kAtlasHeightStep);
        atlasPixels_.resize(static_cast<std::size_t>(atlasWidth) * atlasHeight_, 0x00FFFFFF);
    }
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            const std::uint32_t alpha = bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + column];
            // Coverage goes into alpha over white, so modulating by the vertex colour yields the
            // text colour.
            atlasPixels_[static_cast<std::size_t>(shelfY_ + row) * atlasWidth + shelfX_ + column] = alpha << 24 | 0x00FFFFFF;
        }
    }
    // Stores the glyph's texel origin in the atlas together with the metrics layout needs.
    glyph = {true, shelfX_, shelfY_, bitmap.width, bitmap.height, bitmap.left, bitmap.top, bitmap.advance};
    shelfX_ += bitmap.width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, bitmap.height);
    // Marks the atlas for the next upload; the texture is not touched here.
    atlasStale_ = true;
    return true;
}

// Does nothing unless loadGlyph changed the pixels. An atlas that holds only control codes has no
// pixels, so it is marked clean and no texture is made. The width is recovered from the pixel
// count, because every row has the same fixed width.
bool Font::upload(std::string& error) {
    if (!atlasStale_) return true;
    if (atlasHeight_ == 0) {
        atlasStale_ = false;
        return true;
    }
    const int width = static_cast<int>(atlasPixels_.size() / static_cast<std::size_t>(atlasHeight_));
    // A texture of the same height is rewritten in place. A taller atlas needs a new texture,
    // which replaces the old one only once creation succeeds.
    if (!atlas_ || atlas_->height() != atlasHeight_) {
        atlas_ = Texture::create(width, atlasHeight_, 1, 0, D3DFMT_A8R8G8B8, error);
        if (!atlas_) return false;
    }
    // The whole level is rewritten on each upload, not just the new glyphs.
    if (!atlas_->writeLevel(0, atlasPixels_.data(), atlasPixels_.size() * sizeof(std::uint32_t))) {
        error = "cannot write the font atlas";
        return false;
    }
    atlasStale_ = false;
    return true;
}

bool Font::preloadCharacters(unsigned first, unsigned last, std::string& error) {
    // last is clamped to 255, so the loop ends after code 255; a first above last or above 255
    // loads nothing and only uploads.
    for (unsigned code = first; code <= std::min(last, 255u); ++code) {
        if (!loadGlyph(static_cast<unsigned char>(code), error)) return false;
    }
    return upload(error);
}

bool Font::preloadText(std::string_view text, std::string& error) {
    for (const char c : text) {
        if (!loadGlyph(static_cast<unsigned char>(c), error)) return false;
    }
    return upload(error);
}

// The error text is dropped; callers only learn that loading failed.
bool Font::ensureLoaded(std::string_view text) {
    std::string error;
    return preloadText(text, error);
}

// Adds whole-pixel advances with no kerning. Through ensureLoaded it may also rasterise glyphs and
// upload the atlas, and it returns 0 when that fails.
int Font::textWidth(std::string_view line) {
    if (!ensureLoaded(line)) return 0;
    int width = 0;
    for (const char c : line) width += glyphs_[static_cast<unsigned char>(c)].advance;
    return width;
}

// Quads of one line from the pen at (x, top of line y), cut to `clip` when clipping.
void Font::appendLine(std::string_view line, float x, float y, const Rect& clip, bool clipped, std::uint32_t colour) {
    // The line's top plus the ascent gives the baseline, from which each glyph's top is measured
    // upward.
    const float baseline = y + static_cast<float>(face_->ascent());
    for (const char c : line) {
        const Glyph& g = glyphs_[static_cast<unsigned char>(c)];
        float left = x + static_cast<float>(g.left);
        float top = baseline - static_cast<float>(g.top);
        float right = left + static_cast<float>(g.width);
        float bottom = top + static_cast<float>(g.height);
        // The pen moves before clipping, so a glyph cut away entirely still shifts the glyphs
        // after it.
        x += static_cast<float>(g.advance);
        // Texel coordinates; drawQueued divides them by the atlas size.
        float u0 = static_cast<float>(g.x), v0 = static_cast<float>(g.y);
        // Cutting the left or top edge moves the position and the texture origin by the same
        // number of texels, so the visible part samples the same texels. Example: a glyph at left
        // 5 with clip.left 8 loses 3 columns, giving left 8 and u0 + 3. Cutting right or bottom
        // only shrinks the quad, and u1 and v1 follow from the clipped size.
        if (clipped) {
            const float cutLeft = std::max(0.0f, static_cast<float>(clip.left) - left);
            const float cutTop = std::max(0.0f, static_cast<float>(clip.top) - top);
            left += cutLeft;
            top += cutTop;
            u0 += cutLeft;
            v0 += cutTop;
            right = std::min(right, static_cast<float>(clip.right));
            bottom = std::min(bottom, static_cast<float>(clip.bottom));
        }
        // Drops quads clipped away entirely and glyphs with no bitmap, such as control codes.
        if (right <= left || bottom <= top) continue;
        const float u1 = u0 + right - left, v1 = v0 + bottom - top;
        const Vertex a{left, top, 0.0f, 1.0f, colour, u0, v0}, b{right, top, 0.0f, 1.0f, colour, u1, v0};
        const Vertex d{left, bottom, 0.0f, 1.0f, colour, u0, v1}, e{right, bottom, 0.0f, 1.0f, colour, u1, v1};
        // Corners go in the order top-left, top-right, bottom-left, bottom-right, which
        // growQuadIndices depends on.
        vertices_.insert(vertices_.end(), {a, b, d, e});
    }
}

// Every quad is the same two triangles of its four corners, so the indices of the longest batch so
// far serve every shorter one.
void Font::growQuadIndices(int quads) {
    // Starts at the number of quads already indexed and never shrinks the list. Example: quad 2
    // has first corner 8 and adds 8, 9, 10, 10, 9, 11.
    for (auto quad = static_cast<std::uint32_t>(quadIndices_.size() / 6); quad < static_cast<std::uint32_t>(quads); ++quad) {
        const std::uint32_t first = quad * kQuadCorners;
        quadIndices_.insert(quadIndices_.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
}

// Glyphs are loaded and the atlas uploaded before layout, so every glyph's metrics are valid; the
// textWidth calls that follow then find every glyph already loaded.
int Font::queueText(std::string_view text, const Rect& rect, unsigned format, std::uint32_t argb) {
    if (!ensureLoaded(text)) return 0;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    // With DT_SINGLELINE a line feed stays in the line, where it is a control code that draws
    // nothing.
    const int lineCount = singleLine ? 1 : 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const int lineHeight = face_->lineHeight();
    const int blockHeight = lineHeight * lineCount;
    int y = rect.top;
    // DT_BOTTOM wins over DT_VCENTER. Text taller than the rectangle starts above its top.
    // Example: a rectangle from 0 to 100 with 3 lines of 16 pixels gives y = (100 - 48) / 2 = 26.
    if (format & DT_BOTTOM) y = rect.bottom - blockHeight;
    else if (format & DT_VCENTER) y = rect.top + (rect.bottom - rect.top - blockHeight) / 2;

    for (std::size_t start = 0;;) {
        // For a single line end is npos, so substr takes the rest of the text.
        const std::size_t end = singleLine ? std::string_view::npos : text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        const int width = textWidth(line);
        int x = rect.left;
        // DT_RIGHT wins over DT_CENTER; centring uses integer division.
        if (format & DT_RIGHT) x = rect.right - width;
        else if (format & DT_CENTER) x = rect.left + (rect.right - rect.left - width) / 2;
        // Each line is clipped to the whole rectangle unless DT_NOCLIP is set.
        appendLine(line, static_cast<float>(x), static_cast<float>(y), rect, !(format & DT_NOCLIP), argb);
        y += lineHeight;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The block height is returned even when clipping removed every quad.
    return blockHeight;
}

bool Font::drawQueued(Device& device) {
    // With no atlas, only control codes were ever loaded and no quads can exist; the queue is
    // emptied and this counts as success.
    if (vertices_.empty() || !atlas_) {
        vertices_.clear();
        return true;
    }
    // Texel coordinates are normalised here, against the atlas as it is now, after any growth
    // since the text was queued.
    const float atlasWidth = static_cast<float>(atlas_->width());
    const float atlasHeight = static_cast<float>(atlas_->height());
    for (Vertex& vertex : vertices_) {
        vertex.u /= atlasWidth;
        vertex.v /= atlasHeight;
    }
    const int quads = static_cast<int>(vertices_.size() / kQuadCorners);
    growQuadIndices(quads);
    // Set only after the index list is ready. It lives until return, so the states are restored
    // after the texture is unbound and the queue cleared.
    const StateScope states(device);
    device.setFvf(kVertexFormat);
    device.setTexture(0, atlas_.get());
    // Draws every queued quad in one call: two triangles each, with 32-bit indices and vertices
    // read from CPU memory.
    const bool drawn = device.drawIndexedPrimitiveUp(D3DPT_TRIANGLELIST, 0, static_cast<int>(vertices_.size()),
                                                     quads * 2, quadIndices_.data(), D3DFMT_INDEX32,
                                                     vertices_.data(), sizeof(Vertex));
    // Stage 0 is left without a texture whether or not the draw succeeded, and the queue is
    // emptied either way.
    device.setTexture(0, nullptr);
    vertices_.clear();
    return drawn;
}

// Anything queued earlier is drawn in the same batch. A failed draw turns the height into 0, while
// a failed load already makes queueText return 0.
int Font::drawText(Device& device, std::string_view text, const Rect& rect, unsigned format, std::uint32_t argb) {
    const int height = queueText(text, rect, format, argb);
    return drawQueued(device) ? height : 0;
}

} // namespace gfx
