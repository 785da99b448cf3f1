/*
 * Loads a weapon's model into a Weapon. The model is imported and made into a mesh, and the first
 * material's texture is loaded with a normal map built from its alpha. The scope subset is then
 * found by texture name, and the mesh is cloned to the tangent-space layout. Each failing step
 * reports its error and stops, leaving the weapon with whatever the earlier steps already set.
 */
#include "actors/Weapon.h"

#include <optional>

#include "engine/Engine.h"
#include "gfx/D3DConstants.h"
#include "gfx/Mesh.h"
#include "gfx/NormalMap.h"
#include "gfx/Texture.h"
#include "gfx/TextureLoader.h"
#include "world/StaticModelImport.h"

namespace {

constexpr const char* kScopeTexture = "SCOPE.bmp";
constexpr float kNormalMapAmplitude = 1.0f;

bool loadTextures(Engine& engine, const std::string& textureName, Weapon& weapon) {
    std::string error;
    weapon.colour = gfx::loadTexture(engine.mediaPath("textures", textureName), error);
    if (!weapon.colour) {
        engine.log("Could Not Load Weapons Texture.");
        engine.reportDetail(textureName + ": " + error);
        return false;
    }
    // The normal map is the same size as the colour texture, with one level and 8 bits per channel
    // including alpha.
    weapon.normalMap = gfx::Texture::create(weapon.colour->width(), weapon.colour->height(), 1, 0,
                                            gfx::D3DFMT_A8R8G8B8, error);
    if (!weapon.normalMap) {
        engine.log("Could Not Create Surface.");
        engine.reportDetail(error);
        return false;
    }
    if (!gfx::computeNormalMap(*weapon.normalMap, *weapon.colour, gfx::D3DX_CHANNEL_ALPHA, kNormalMapAmplitude,
                               error)) {
        engine.log("Could Create Bump Map.");
        engine.reportDetail(error);
        return false;
    }
    return true;
}

// The lens is drawn from the scope target, so its own texture is never loaded.
void findScope(Engine& engine, const std::vector<std::string>& textureNames, Weapon& weapon) {
    // The zoom limits go back to their defaults whenever the scope is looked for, whether or not
    // one is found.
    weapon.zoom = Weapon::kZoomMaximum;
    weapon.zoomMaximum = Weapon::kZoomMaximum;
    weapon.zoomMinimum = Weapon::kZoomMinimum;
    weapon.scope = false;
    weapon.scopeSubset = -1;
    for (std::size_t m = 0; m < textureNames.size(); ++m) {
        // Only an exact match on the whole name counts, and the first matching material wins.
        if (textureNames[m] != kScopeTexture) continue;
        weapon.scope = true;
        weapon.scopeSubset = static_cast<int>(m);
        engine.mediaPath("textures", textureNames[m]);
        return;
    }
}

}  // namespace

Weapon::Weapon() = default;
Weapon::~Weapon() = default;
Weapon::Weapon(Weapon&&) noexcept = default;
Weapon& Weapon::operator=(Weapon&&) noexcept = default;

bool loadWeaponModel(Engine& engine, const std::string& file, Weapon& weapon) {
    const std::string path = engine.mediaPath("models", file);
    std::string error;
    std::optional<StaticModelData> data = importStaticModel(path, error);
    if (!data) {
        // Start-up's "Could Not Load Weapons Data." is the only log line for a model that does not load.
        engine.reportDetail(path + ": " + error);
        return false;
    }
    std::unique_ptr<gfx::Mesh> optimised = gfx::Mesh::create(std::move(data->geometry), error);
    if (!optimised) {
        engine.log("Could Not Optimize Mesh.");
        engine.reportDetail(path + ": " + error);
        return false;
    }
    const std::vector<std::string>& textureNames = data->materialTextures;
    // Each material is one subset, and the draw loops use this count as the number of subsets.
    weapon.materialCount = static_cast<int>(textureNames.size());
    // A model without materials, or whose first material has no texture, loads no texture and
    // keeps any textures the weapon already held.
    if (!textureNames.empty() && !textureNames[0].empty() && !loadTextures(engine, textureNames[0], weapon)) {
        return false;
    }
    findScope(engine, textureNames, weapon);
    // The optimised mesh serves only as the source of this clone and is released on return.
    weapon.mesh = optimised->cloneTangentSpace(error);
    if (!weapon.mesh) {
        engine.log("Could Not Create Weapons Bump Mesh.");
        engine.reportDetail(path + ": " + error);
        return false;
    }
    return true;
}
