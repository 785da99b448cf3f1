/*
 * load asks the texture name table first, so a known name returns its slot without reading the
 * file. A new name is loaded, placed in the next slot, and entered in the table only afterwards. A
 * failed load therefore leaves no entry, and the same name is tried again on the next request.
 * Accessors check the index against the filled slots.
 */
#include "core/TextureList.h"

#include <string>

#include "core/Content.h"
#include "core/HashManager.h"
#include "gfx/D3DConstants.h"
#include "gfx/NormalMap.h"
#include "gfx/Texture.h"
#include "gfx/TextureLoader.h"

namespace {

constexpr float kNormalMapAmplitude = 5.0f;

// A failure here is not the texture's failure: the slot then simply has no normal map.
std::unique_ptr<gfx::Texture> makeNormalMap(const gfx::Texture& colour) {
    std::string error;
    auto normalMap = gfx::Texture::create(colour.width(), colour.height(), colour.levelCount(), 0,
                                          gfx::D3DFMT_A8R8G8B8, error);
    if (normalMap && !gfx::computeNormalMap(*normalMap, colour, gfx::D3DX_CHANNEL_ALPHA, kNormalMapAmplitude, error)) {
        normalMap.reset();
    }
    return normalMap;
}

}  // namespace

// A capacity of zero or less becomes 0, so every load of a new name then returns -1.
TextureList::TextureList(int capacity) : capacity_(capacity > 0 ? capacity : 0) { slots_.reserve(capacity_); }

TextureList::~TextureList() = default;

int TextureList::load(Content& content, std::string_view name) {
    HashManager* tables = content.nameTables();
    if (!tables) return -1;
    NameTable& table = tables->textures;
    // -1 is the texture table's miss value, so any other answer is an existing slot.
    if (const int known = table.lookup(name); known != -1) return known;
    if (count() >= capacity_) return -1;

    std::string error;
    auto colour = gfx::loadTexture(content.mediaPath("textures", name), error);
    if (!colour) {
        content.log("Could Not Load Texture:", name);
        content.reportDetail(error);
        return -1;
    }
    // The slot is count() taken before push_back, which is the position the new slot lands in. The
    // table entry and the index therefore agree.
    const int slot = count();
    auto normalMap = makeNormalMap(*colour);
    slots_.push_back({std::move(colour), std::move(normalMap)});
    table.insert(name, slot);
    return slot;
}

gfx::Texture* TextureList::colour(int index) const {
    return index >= 0 && index < count() ? slots_[index].colour.get() : nullptr;
}

gfx::Texture* TextureList::normalMap(int index) const {
    return index >= 0 && index < count() ? slots_[index].normalMap.get() : nullptr;
}
