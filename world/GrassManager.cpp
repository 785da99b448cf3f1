/*
 * Holds the level's grass patches and draws them all from one static buffer of 256 numbered quads.
 * createBuffers fills the vertex and index buffers once. addGrassPatch scatters blade records
 * around the patch's position, each an offset, the ground height under it and a size. drawGrass
 * binds the shared buffers, then for each visible patch hands its blade records to the grass
 * effect and draws only as many quads as the patch has blades.
 */
#include "world/GrassManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/Engine.h"
#include "core/Frustum.h"
#include "core/GraphicsDevice.h"
#include "core/Random.h"
#include "core/TextureList.h"
#include "gfx/Buffers.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "render/Effect.h"
#include "render/EffectsManager.h"
#include "world/TerrainManager.h"

namespace {

// Eight floats, 32 bytes, matching kVertexStride and the vertex format the buffer is created with.
struct BladeVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
static_assert(sizeof(BladeVertex) == GrassManager::kVertexStride);

// Quad h lies at z = h: the shader reads the number to find its blade.
std::vector<BladeVertex> bladeQuads() {
    std::vector<BladeVertex> vertices;
    vertices.reserve(GrassManager::kBufferQuads * 4);
    for (int h = 0; h < GrassManager::kBufferQuads; ++h) {
        const float z = static_cast<float>(h);
        // The corners span -1..1 in x and y with texture coordinates 0..1, v growing downward, so
        // the shader can scale and place each quad by its blade record.
        vertices.push_back({-1, 1, z, 0, 0, -1, 0, 0});
        vertices.push_back({1, 1, z, 0, 0, -1, 1, 0});
        vertices.push_back({-1, -1, z, 0, 0, -1, 0, 1});
        vertices.push_back({1, -1, z, 0, 0, -1, 1, 1});
    }
    return vertices;
}

std::vector<std::uint16_t> bladeIndices() {
    std::vector<std::uint16_t> indices;
    indices.reserve(GrassManager::kBufferQuads * 6);
    for (int k = 0; k < GrassManager::kBufferQuads; ++k) {
        // Quad k uses vertices 4k..4k+3 as two triangles, (0,1,2) and (3,2,1); 256 quads reach at
        // most index 1023, well within 16 bits.
        const auto first = static_cast<std::uint16_t>(4 * k);
        indices.insert(indices.end(), {first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
                                       static_cast<std::uint16_t>(first + 3), static_cast<std::uint16_t>(first + 2),
                                       static_cast<std::uint16_t>(first + 1)});
    }
    return indices;
}

// An integer offset in [-radius, radius); none for a patch without a radius.
float scatter(int radius) { return radius > 0 ? static_cast<float>(std::rand() % (2 * radius) - radius) : 0.0f; }

}  // namespace

GrassManager::GrassManager(int capacity) : capacity_(static_cast<std::size_t>(std::max(capacity, 0))) {
    patches_.reserve(capacity_);
}

GrassManager::~GrassManager() = default;

std::unique_ptr<GrassManager> GrassManager::create(int capacity, std::string& error) {
    std::unique_ptr<GrassManager> manager(new GrassManager(capacity));
    if (!manager->createBuffers(error)) return nullptr;
    return manager;
}

bool GrassManager::createBuffers(std::string& error) {
    const std::vector<BladeVertex> quads = bladeQuads();
    const std::vector<std::uint16_t> numbers = bladeIndices();
    const std::size_t vertexBytes = quads.size() * sizeof(BladeVertex);
    const std::size_t indexBytes = numbers.size() * sizeof(std::uint16_t);
    vertices_ = gfx::VertexBuffer::create(vertexBytes, gfx::D3DUSAGE_WRITEONLY, kVertexFvf, error);
    indices_ = gfx::IndexBuffer::create(indexBytes, gfx::D3DUSAGE_WRITEONLY, gfx::D3DFMT_INDEX16, error);
    return vertices_ && indices_ && vertices_->write(0, quads.data(), vertexBytes) &&
           indices_->write(0, numbers.data(), indexBytes);
}

int GrassManager::addGrassPatch(Engine& engine, int terrainIndex, std::string_view texture, int bladeCount,
                                math::Vec3 position, int radius) {
    // The cap of 240 keeps every patch within the 256 quads of the shared buffer.
    if (patches_.size() >= capacity_ || bladeCount < 0 || bladeCount > GrassPatch::kMaxBlades) return -1;
    if (!engine.terrains || terrainIndex < 0 || terrainIndex >= engine.terrains->count() || !engine.textures) return -1;
    const int textureIndex = engine.textures->load(engine, texture);
    if (textureIndex < 0) return -1;

    const Terrain& ground = engine.terrains->terrain(terrainIndex);
    // The patch is added only after the terrain and texture checks pass, so a rejected call leaves
    // the list unchanged.
    GrassPatch& patch = patches_.emplace_back();
    patch.terrain = terrainIndex;
    patch.position = position;
    patch.bladeCount = bladeCount;
    patch.texture = textureIndex;
    patch.radius = static_cast<float>(radius);
    for (int b = 0; b < bladeCount; ++b) {
        // With radius 3, rand() % 6 is 0..5 and the offset is -3..2; with a radius of 0 or less
        // every blade sits at the patch's position.
        const float o = scatter(radius);
        const float m = scatter(radius);
        // The blade's y is the terrain height under the blade itself, so blades follow the slope
        // within a patch.
        patch.blades[static_cast<std::size_t>(b)] = {o, ground.heightAt(position.x + o, position.z + m), m,
                                                     randomRange(0.5f, 1.5f)};
    }
    return count() - 1;
}

void GrassManager::drawGrass(const Engine& engine) const {
    gfx::Device* device = GraphicsDevice::instance().device();
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(engine.effects.grass) : nullptr;
    if (!device || !effect || !engine.camera || !engine.terrains || !engine.textures || patches_.empty()) return;
    // The shared buffers are bound once for all patches, before the effect begins.
    device->setFvf(kVertexFvf);
    device->setIndices(indices_.get());
    device->setStreamSource(0, vertices_.get(), 0, kVertexStride);
    if (effect->beginTechnique() == 0) return;
    effect->beginPass(0);
    const DrawContext draw = engine.drawContext();
    for (const GrassPatch& patch : patches_) {
        // The culling sphere is centred on the ground under the patch's position, not on its
        // stored y, and tested at twice the radius.
        const float ground = engine.terrains->terrain(patch.terrain).heightAt(patch.position.x, patch.position.z);
        const math::Vec3 centre{patch.position.x, ground, patch.position.z};
        if (patch.bladeCount == 0 || !sphereInFrustum(engine.frame.frustumPlanes, centre, 2.0f * patch.radius)) continue;
        effect->bindGrassPatch(draw, {patch.position, engine.textures->colour(patch.texture), patch.blades.data(),
                                      patch.bladeCount});
        // Draws 4 vertices and 2 triangles per blade from the start of the buffer: 10 blades use
        // vertices 0..39 and 20 triangles.
        device->drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, 0, 0, 4 * patch.bladeCount, 0, 2 * patch.bladeCount);
    }
    effect->endPass();
    effect->end();
}
