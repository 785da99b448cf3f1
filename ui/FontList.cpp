/*
 * Keeps the fonts scripts create, in a vector capped at construction. Each description becomes a
 * gfx font request, and the font is created from it. The list then reports any face substitution,
 * preloads the glyphs and appends the font. An index handed out is the font's position in that
 * vector, and lookups check it against the filled count.
 */
#include "ui/FontList.h"

#include <cctype>
#include <string>

#include "core/Content.h"

namespace {

// Digits, letters and the common punctuation of interface text.
constexpr std::string_view kPreloadSet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*()_+=-'~\"\\[]{}";

// Compares byte by byte after lower-casing, so "Arial" and "arial" match, while names of different
// lengths never do.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// A face that is not installed is drawn with fontconfig's substitute; the developer hears which.
void reportSubstitute(Content& content, std::string_view asked, const gfx::FontFace& face) {
    // An empty face name asks for no particular face, so there is no substitute to report.
    if (asked.empty() || sameName(asked, face.family())) return;
    content.reportDetail("font \"" + std::string(asked) + "\" is not installed; drawn with " + face.family() + " (" +
                        face.file() + ")");
}

gfx::FontRequest requestOf(const FontDescription& d) {
    return {d.height, d.width, d.weight, d.italic, std::string(d.faceName.view())};
}

}  // namespace

// A negative capacity becomes 0, which refuses every add and keeps the size_t cast from seeing a
// negative value.
FontList::FontList(int capacity) : capacity_(capacity > 0 ? capacity : 0) {
    fonts_.reserve(static_cast<std::size_t>(capacity_));
}

FontList::~FontList() = default;

int FontList::addFont(Content& content, const FontDescription& description) {
    // Checked before any font is created, so a full list costs no creation and reports nothing.
    if (count() >= capacity_) return -1;
    std::string error;
    std::unique_ptr<gfx::Font> font = gfx::Font::create(requestOf(description), error);
    if (!font) {
        content.reportDetail(error);
        return -1;
    }
    reportSubstitute(content, description.faceName.view(), font->face());
    if (!font->preloadCharacters(0, 255, error)) {
        content.reportDetail(error);
        content.log("Could Not Load Font:", description.faceName.view());
    }
    if (!font->preloadText(kPreloadSet, error)) {
        content.reportDetail(error);
        content.log("Could Not Optimize Font:", description.faceName.view());
    }
    // The description is copied in, and the new font's index is its slot, count() - 1 after the
    // push.
    fonts_.push_back({description, std::move(font)});
    return count() - 1;
}

Font* FontList::font(int index) {
    // With two fonts, index 2 fails index < count() and gives null, as does any negative index.
    return index >= 0 && index < count() ? &fonts_[static_cast<std::size_t>(index)] : nullptr;
}
