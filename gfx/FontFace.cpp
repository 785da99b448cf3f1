/*
 * Finds a font file for a FontRequest through fontconfig, opens it with FreeType and sizes it in
 * pixels. It then renders single glyphs into 8-bit coverage bitmaps. open runs these steps in
 * order: range-check the sizes, match the face, make sure the shared FreeType library exists, open
 * the face, then size it. Failing at any step yields null with a reason. Handles owns the FT_Face
 * and the bold and oblique synthesis flags, which rasterise applies to every glyph.
 */
#include "gfx/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cstdlib>
#include <cstring>

namespace gfx {

// Owns the FT_Face; it is released only when non-null, so a failed FT_New_Face leaves nothing to
// free.
struct FontFace::Handles {
    FT_Face face = nullptr;
    bool embolden = false;  // the installed face is lighter than asked for
    bool oblique = false;   // italic asked for, and the installed face is upright
    ~Handles() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

constexpr int kNormalWeight = 400;
// Cell height used when the request's height is 0.
constexpr int kDefaultCellHeight = 16;
constexpr int kFixedOne = 0x10000;  // 1.0 in FreeType's 16.16 fixed point

// One FreeType library for the process, made on first use; the engine draws from one thread.
FT_Library library() {
    // Initialised once through the function-local static. A failed FreeType start is not retried:
    // every later call returns null, and open reports it.
    static FT_Library shared = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return shared;
}

// Converts 26.6 fixed point to whole pixels, rounding up. Example: 1000 gives 1063 >> 6 = 16.
int pixelsUp(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

struct Match {
    std::string file;
    std::string family;
    int index = 0;
    bool embolden = false;
    bool oblique = false;
};

// The caller owns the returned pattern. The config and default substitutions must run before
// FcFontMatch, so that aliases and unset properties are filled in.
FcPattern* requestPattern(const FontRequest& request) {
    FcPattern* pattern = FcPatternCreate();
    const std::string family = request.faceName.empty() ? "sans-serif" : request.faceName;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The request uses the OpenType weight scale, and 0 means normal.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight > 0 ? request.weight : kNormalWeight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// fontconfig's answer for the request: a name that is not installed gets its configured substitute
// (a metric-compatible face where one exists) or the default sans face.
bool matchFace(const FontRequest& request, Match& match, std::string& error) {
    if (!FcInit()) {
        error = "fontconfig could not read its configuration";
        return false;
    }
    FcPattern* pattern = requestPattern(request);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    // The request pattern is no longer needed once matched; found is destroyed on every path
    // below.
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) {
        if (found) FcPatternDestroy(found);
        error = "no installed font matches \"" + request.faceName + "\"";
        return false;
    }
    // Strings returned by FcPatternGetString live inside found, so they are copied before found is
    // destroyed.
    match.file = reinterpret_cast<const char*>(file);
    FcChar8* family = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch) {
        match.family = reinterpret_cast<const char*>(family);
    }
    // index keeps 0 when the match names no face index; embolden and slant keep their defaults the
    // same way.
    FcPatternGetInteger(found, FC_INDEX, 0, &match.index);
    FcBool embolden = FcFalse;
    FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden);
    match.embolden = embolden == FcTrue;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    // An oblique is synthesised only when italic was asked for and the match is upright.
    match.oblique = request.italic && slant == FC_SLANT_ROMAN;
    FcPatternDestroy(found);
    return true;
}

}  // namespace

FontFace::FontFace(std::unique_ptr<Handles> handles, std::string family, std::string file)
    : handles_(std::move(handles)), family_(std::move(family)), file_(std::move(file)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::open(const FontRequest& request, std::string& error) {
    // A size from a script must not turn into a glyph atlas larger than memory.
    const auto tooLarge = [](int size) { return size < -kMaxFontSize || size > kMaxFontSize; };
    // Negative heights, meaning em sizes, are limited by magnitude too.
    if (tooLarge(request.height) || tooLarge(request.width)) {
        error = "font sizes are limited to " + std::to_string(kMaxFontSize) + " pixels";
        return nullptr;
    }
    Match match;
    if (!matchFace(request, match, error)) return nullptr;
    if (!library()) {
        error = "FreeType could not start";
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    // The pointer is reset to null on failure so that the Handles destructor does not free it.
    if (FT_New_Face(library(), match.file.c_str(), match.index, &handles->face) != 0) {
        handles->face = nullptr;
        error = match.file + ": FreeType cannot open the face";
        return nullptr;
    }
    handles->embolden = match.embolden;
    handles->oblique = match.oblique;
    std::unique_ptr<FontFace> face(new FontFace(std::move(handles), match.family, match.file));
    // A sizing failure destroys the face through the unique_ptr, together with its handles.
    if (!face->applySize(request, error)) return nullptr;
    return face;
}

// A positive height is the cell (ascent + descent), a negative one the em size; a width stretches
// the glyphs so that the lower-case letters average that many pixels.
bool FontFace::applySize(const FontRequest& request, std::string& error) {
    FT_Face face = handles_->face;
    FT_Size_RequestRec size{};
    // Negative heights request the em size and positive ones the ascent-plus-descent cell. Sizes
    // are in 26.6 fixed point, so a height of 20 becomes 1280.
    size.type = request.height < 0 ? FT_SIZE_REQUEST_TYPE_NOMINAL : FT_SIZE_REQUEST_TYPE_CELL;
    size.height = static_cast<FT_Long>(request.height != 0 ? std::abs(request.height) : kDefaultCellHeight) * 64;
    if (FT_Request_Size(face, &size) != 0) {
        error = file_ + ": the face cannot take this size";
        return false;
    }
    // Ascent and descent are rounded up separately, so the line height can exceed the rounded
    // total height.
    ascent_ = pixelsUp(face->size->metrics.ascender);
    lineHeight_ = ascent_ + pixelsUp(-face->size->metrics.descender);
    averageWidth_ = measureAverageWidth();
    // The horizontal scale is 16.16 fixed point: width 8 with an average of 10 gives 65536 * 8 /
    // 10 = 52428, about 0.8. The average is measured again because the transform also scales the
    // advances FT_Load_Char reports.
    if (request.width > 0 && averageWidth_ > 0) {
        FT_Matrix stretch{static_cast<FT_Fixed>(static_cast<long long>(kFixedOne) * request.width / averageWidth_), 0, 0,
                          kFixedOne};
        FT_Set_Transform(face, &stretch, nullptr);
        averageWidth_ = measureAverageWidth();
    }
    return true;
}

int FontFace::measureAverageWidth() const {
    FT_Face face = handles_->face;
    long total = 0;
    for (char32_t letter = U'a'; letter <= U'z'; ++letter) {
        if (FT_Load_Char(face, letter, FT_LOAD_DEFAULT) == 0) total += face->glyph->advance.x;
    }
    // Always divides by 26, so letters that fail to load lower the average; the result is rounded
    // to the nearest pixel from 26.6.
    return static_cast<int>((total / 26 + 32) >> 6);
}

bool FontFace::rasterise(char32_t codePoint, GlyphBitmap& glyph, std::string& error) const {
    FT_Face face = handles_->face;
    // Index 0, the missing-glyph shape, when the face has no glyph for the code point.
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Bitmap strikes are skipped so that the size transform and the synthetic bold and oblique
    // apply to the outline.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        error = file_ + ": cannot load the glyph of U+" + std::to_string(static_cast<unsigned>(codePoint));
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    if (handles_->embolden) FT_GlyphSlot_Embolden(slot);
    if (handles_->oblique) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        error = file_ + ": cannot render the glyph of U+" + std::to_string(static_cast<unsigned>(codePoint));
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // The advance is rounded from 26.6 to the nearest pixel.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    // Copied row by row because the bitmap's row stride is its pitch, which can differ from its
    // width.
    for (int row = 0; row < glyph.height; ++row) {
        std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width,
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, static_cast<std::size_t>(glyph.width));
    }
    return true;
}

} // namespace gfx
