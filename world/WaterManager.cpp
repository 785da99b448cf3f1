#include "world/WaterManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "engine/LevelLoader.h"
#include "core/TextureList.h"
#include "gfx/Device.h"
#include "gfx/Mesh.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "world/SkyBoxManager.h"
#include "world/Terrain.h"
#include "world/TerrainManager.h"
#include "world/StaticModelImport.h"

namespace {

// The tile model, flattened as static scenery is: only its first subset is drawn. Its extent across
// (x, z) goes with it.
struct TileModel {
    std::unique_ptr<gfx::Mesh> mesh;
    math::Vec2 low, high;
};

TileModel loadTileModel(Content& content, std::string_view name) {
    const std::string path = content.mediaPath("models", name);
    std::string error;
    std::optional<StaticModelData> data = importStaticModel(path, error);
    TileModel tile;
    if (data) {
        const gfx::MeshGeometry& geometry = data->geometry;
        tile.low = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        tile.high = -tile.low;
        for (std::size_t v = 0; v < geometry.vertexCount(); ++v) {
            const math::Vec3 at = geometry.position(v);
            tile.low = {std::min(tile.low.x, at.x), std::min(tile.low.y, at.z)};
            tile.high = {std::max(tile.high.x, at.x), std::max(tile.high.y, at.z)};
        }
        tile.mesh = gfx::Mesh::create(std::move(data->geometry), error);
    }
    if (!tile.mesh) content.reportDetail(path + ": " + error);
    return tile;
}

math::Vec3 eyeOf(const Engine& engine) { return engine.camera ? -engine.camera->position() : math::Vec3{}; }

}  // namespace

WaterManager::WaterManager() = default;

WaterManager::~WaterManager() = default;

bool WaterManager::loadWater(Engine& engine, const WaterSection& section) {
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(engine.effects.water) : nullptr;
    if (!effect || !engine.textures) return false;
    TileModel tile = loadTileModel(engine, section.names[0].view());
    if (!tile.mesh) return false;
    const int water = engine.textures->load(engine, section.names[1].view());
    const int caustic = engine.textures->load(engine, section.names[2].view());
    if (water < 0 || caustic < 0) return false;

    mesh_ = std::move(tile.mesh);
    tileLow_ = tile.low;
    tileHigh_ = tile.high;
    effect_ = effect;
    waterTexture_ = water;
    causticTexture_ = caustic;
    particleEffect_ = section.particleEffect;
    sound_ = section.sound;
    const math::Vec3 eye = eyeOf(engine);
    grid_.emplace(section.scale, math::Vec2{eye.x, eye.z});
    fetchHandles();
    return true;
}

void WaterManager::fetchHandles() {
    const gfx::Effect& effect = effect_->effect();
    handles_ = {effect.parameterByName("matWorldViewProj"), effect.parameterByName("waterTex"),
                effect.parameterByName("causticTex"),       effect.parameterByName("envTex"),
                effect.parameterByName("wTime"),            effect.parameterByName("gridCount"),
                effect.parameterByName("fogStart"),         effect.parameterByName("fogColor"),
                effect.parameterByName("fogEnd"),           effect.parameterByName("eyePos")};
}

// Fog and sky are taken every frame rather than once at load: the level file may name them after
// the water, and they must not be left at what they were before the level set them.
void WaterManager::setFrameParameters(const Engine& engine, math::Vec3 eye) {
    gfx::Effect& effect = effect_->effect();
    const float* fog = engine.frame.fogColour;
    effect.setTexture(handles_.waterTexture, engine.textures ? engine.textures->colour(waterTexture_) : nullptr);
    effect.setTexture(handles_.causticTexture, engine.textures ? engine.textures->colour(causticTexture_) : nullptr);
    effect.setTexture(handles_.environment, engine.skyBox ? engine.skyBox->cubeTexture() : nullptr);
    effect.setVector(handles_.fogColour, {fog[0], fog[1], fog[2], fog[3]});
    effect.setFloat(handles_.time, grid_->time());
    effect.setFloat(handles_.fogStart, engine.frame.fogStart);
    effect.setFloat(handles_.fogEnd, engine.frame.fogEnd);
    effect.setVector(handles_.eyePosition, {eye.x, eye.y, eye.z, 0.0f});
}

// A tile that lies wholly under the ground is hidden by the terrain drawn after it, at every pixel,
// when the eye stands over the terrain and above its surface: the line from the eye to any point of
// that water passes through the ground first. Most of the plane lies under hills, and shading it
// only to be covered cost a tenth of the frame. The ground that can hide tiles from this eye, if any.
const Terrain* WaterManager::groundHidingTiles(const Engine& engine, math::Vec3 eye) {
    if (!engine.terrains || engine.terrains->count() == 0) return nullptr;
    const Terrain& ground = engine.terrains->terrain(0);
    const bool aboveGround = ground.blockAt(eye.x, eye.z) >= 0 && eye.y >= ground.heightAt(eye.x, eye.z);
    return aboveGround ? &ground : nullptr;
}

bool WaterManager::underGround(const Terrain& ground, int row, int column) const {
    const math::Matrix place = grid_->tileWorld(row, column, height_);
    const math::Vec2 at{place.m[3][0], place.m[3][2]};
    return ground.lowestSurfaceOver(at + tileLow_, at + tileHigh_) > height_;
}

void WaterManager::drawWater(const Engine& engine) {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!loaded() || !device || !engine.camera) return;
    const math::Vec3 eye = eyeOf(engine);
    grid_->advance({eye.x, eye.z}, static_cast<float>(engine.smoothedFrameTime));

    if (effect_->beginTechnique() == 0) return;
    effect_->beginPass(0);
    setFrameParameters(engine, eye);
    gfx::Effect& effect = effect_->effect();
    const math::Matrix& viewProjection = engine.camera->viewProjection();
    const Terrain* ground = groundHidingTiles(engine, eye);
    for (int row = 0; row < WaterGrid::kTilesPerSide; ++row) {
        for (int column = 0; column < WaterGrid::kTilesPerSide; ++column) {
            if (ground && underGround(*ground, row, column)) continue;
            effect.setVector(handles_.gridCount, grid_->gridCount(row, column));
            effect.setMatrix(handles_.worldViewProjection, grid_->tileWorld(row, column, height_) * viewProjection);
            effect_->commitChanges();
            mesh_->drawSubset(*device, 0);
        }
    }
    effect_->endPass();
    effect_->end();
}
