/*
 * Holds compiled effects in owned slots, capped by the capacity given at construction, and loads
 * the fixed list of default effects into them. loadEffect resolves the file under the shaders
 * media folder, compiles it on the current graphics device and appends it, so the index returned
 * is its position and indices follow load order. loadDefaultEffects walks a table pairing each
 * file with the EffectIndices field to fill and, for some files, the handle set to fetch, stopping
 * at the first failure.
 */
#include "render/EffectsManager.h"

#include <string>

#include "core/Content.h"
#include "core/GraphicsDevice.h"
#include "gfx/Device.h"
#include "render/EffectIndices.h"

EffectsManager::EffectsManager(int capacity) : capacity_(capacity) {
    // A capacity of zero or less reserves nothing, and count() >= capacity_ then refuses every
    // load.
    slots_.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
}

EffectsManager::~EffectsManager() = default;

int EffectsManager::loadEffect(Content& content, std::string_view fileName) {
    if (count() >= capacity_) return -1;
    const std::string path = content.mediaPath("shaders", fileName);
    gfx::Device* device = GraphicsDevice::instance().device();
    // Preset so that a missing device still has a reason to report.
    std::string error = "no graphics device";
    std::unique_ptr<Effect> loaded = device ? Effect::load(*device, path, error) : nullptr;
    if (!loaded) {
        content.reportDetail(error);
        content.log("Could Not Effect:", fileName);
        return -1;
    }
    slots_.push_back(std::move(loaded));
    return count() - 1;
}

Effect* EffectsManager::effect(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return slots_[static_cast<std::size_t>(index)].get();
}

namespace {

struct DefaultEffect {
    std::string_view file;
    // A pointer to member lets one table row name the EffectIndices field that receives the slot
    // index.
    int EffectIndices::*index;
    const ParameterHandleSet* handles;  // null: the drawing manager fetches its own
};

const DefaultEffect kDefaultEffects[] = {
    {"terrain.fx", &EffectIndices::terrain, nullptr},
    {"skybox.fx", &EffectIndices::skyBox, nullptr},
    {"water.fx", &EffectIndices::water, nullptr},
    {"particles.fx", &EffectIndices::particles, nullptr},
    {"BumpMapping.fx", &EffectIndices::bumpMapping, &handle_sets::objects},
    {"ObjectMapping.fx", &EffectIndices::objectMapping, &handle_sets::objects},
    {"pawnEffect.fx", &EffectIndices::pawn, &handle_sets::pawn},
    {"grassEffect.fx", &EffectIndices::grass, &handle_sets::grass},
    {"treeEffect.fx", &EffectIndices::tree, &handle_sets::tree},
    {"floorGrassEffect.fx", &EffectIndices::floorGrass, &handle_sets::grass},
    {"shadowmap.fx", &EffectIndices::shadowMap, &handle_sets::shadowMap},
    {"glowEffect.fx", &EffectIndices::glow, &handle_sets::glow},
    {"menuEffect.fx", &EffectIndices::menu, nullptr},
    {"weaponEffect.fx", &EffectIndices::weapon, nullptr},
    {"toonShader.fx", &EffectIndices::toon, &handle_sets::toon},
};

}  // namespace

std::vector<std::string_view> defaultEffectFiles() {
    std::vector<std::string_view> files;
    for (const DefaultEffect& entry : kDefaultEffects) files.push_back(entry.file);
    return files;
}

bool loadDefaultEffects(Content& content, EffectsManager& manager, EffectIndices& indices,
                        const ShadowSwitches& switches) {
    for (const DefaultEffect& entry : kDefaultEffects) {
        const int index = manager.loadEffect(content, entry.file);
        if (index < 0) return false;
        // Fields for files after a failing one are left unchanged, while earlier ones already hold
        // their slots.
        indices.*entry.index = index;
        // Rows with no handle set are only loaded; their handles are fetched elsewhere.
        if (entry.handles) manager.effect(index)->fetchHandles(*entry.handles, switches);
    }
    return true;
}
