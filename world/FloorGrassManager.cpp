/*
 * Places grass patches on the terrain and draws them. create builds one shared grid of kSide by
 * kSide vertices and its triangle list once. Each patch keeps only a texture, a translation to its
 * corner, a block of per-vertex heights and a culling sphere, and the patch is handed to the
 * floor-grass effect with the shared grid. Patches are added up to a fixed capacity and drawn only
 * when their sphere is in the view frustum.
 */
#include "world/FloorGrassManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "core/Frustum.h"
#include "core/GraphicsDevice.h"
#include "core/TextureList.h"
#include "gfx/Buffers.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "render/Effect.h"
#include "render/EffectsManager.h"
#include "world/TerrainManager.h"

namespace {

constexpr int kSide = FloorGrassPatch::kSide;
constexpr int kSquares = kSide - 1;
constexpr int kTriangles = kSquares * kSquares * 2;
constexpr unsigned kFvf = 274;  // position, normal, one texture coordinate pair
// u and v run 0..2 across the grid, so the texture repeats twice over a patch whatever its
// spacing.
constexpr float kTextureRepeats = 2.0f;

static_assert(FloorGrassPatch::kBlockSize == FloorGrassPatchBinding::kBlockSize);

struct GridVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

std::vector<GridVertex> gridVertices() {
    std::vector<GridVertex> vertices;
    vertices.reserve(FloorGrassPatch::kVertices);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const float c = static_cast<float>(column), r = static_cast<float>(row);
            // Positions are flat, with x = column and z = row. y holds the vertex's number, row *
            // kSide + column, which is also its slot in each patch's height block.
            const float number = static_cast<float>(row * kSide + column);
            vertices.push_back({c, number, r, 0, 1, 0, c * kTextureRepeats / kSquares, r * kTextureRepeats / kSquares});
        }
    }
    return vertices;
}

std::vector<std::uint16_t> gridIndices() {
    std::vector<std::uint16_t> indices;
    indices.reserve(kTriangles * 3);
    for (int row = 0; row < kSquares; ++row) {
        for (int column = 0; column < kSquares; ++column) {
            // Square a-b above c-d becomes triangles a,c,b and b,c,d; with a side of 3, the first
            // square gives 0,3,1 and 1,3,4.
            const auto a = static_cast<std::uint16_t>(row * kSide + column);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + kSide);
            const auto d = static_cast<std::uint16_t>(c + 1);
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    return indices;
}

}  // namespace

FloorGrassManager::FloorGrassManager(int capacity) : capacity_(static_cast<std::size_t>(std::max(capacity, 0))) {
    patches_.reserve(capacity_);
}

FloorGrassManager::~FloorGrassManager() = default;

std::unique_ptr<FloorGrassManager> FloorGrassManager::create(int capacity, std::string& error) {
    std::unique_ptr<FloorGrassManager> manager(new FloorGrassManager(capacity));
    // Null when a buffer cannot be made or filled.
    if (!manager->createBuffers(error)) return nullptr;
    return manager;
}

bool FloorGrassManager::createBuffers(std::string& error) {
    const std::vector<GridVertex> grid = gridVertices();
    const std::vector<std::uint16_t> numbers = gridIndices();
    const std::size_t vertexBytes = grid.size() * sizeof(GridVertex);
    const std::size_t indexBytes = numbers.size() * sizeof(std::uint16_t);
    vertices_ = gfx::VertexBuffer::create(vertexBytes, gfx::D3DUSAGE_WRITEONLY, kFvf, error);
    indices_ = gfx::IndexBuffer::create(indexBytes, gfx::D3DUSAGE_WRITEONLY, gfx::D3DFMT_INDEX16, error);
    // Both buffers are created before any check, and the writes short-circuit at the first
    // failure.
    return vertices_ && indices_ && vertices_->write(0, grid.data(), vertexBytes) &&
           indices_->write(0, numbers.data(), indexBytes);
}

int FloorGrassManager::addFloorPatch(Engine& engine, std::string_view texture, int spacing, float x, float z) {
    // A full list, a non-positive spacing or a missing texture list refuses the patch before any
    // texture is loaded.
    if (patches_.size() >= capacity_ || spacing <= 0 || !engine.textures) return -1;
    const int textureIndex = engine.textures->load(engine, texture);
    if (textureIndex < 0) return -1;

    // Without terrain every sample is 0, so the patch lies flat at y 0.
    const auto groundAt = [&](float px, float pz) { return engine.terrains ? engine.terrains->heightAt(px, pz) : 0.0f; };
    const float step = static_cast<float>(spacing);
    // Half the patch's width, centring it on (x, z). With 8 squares and spacing 4 the patch is 32
    // wide, so its corner is at x - 16.
    const float half = step * kSquares / 2.0f;
    const float x0 = x - half, z0 = z - half, y0 = groundAt(x, z);
    FloorGrassPatch& patch = patches_.emplace_back();
    patch.texture = textureIndex;
    patch.world = math::matrixTranslation(x0, y0, z0);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            // Heights are relative to the ground at the centre plus kLift; the translation
            // supplies the centre's height and the block each vertex's rise or fall.
            const float height = groundAt(x0 + column * step, z0 + row * step) - y0 + kLift;
            patch.block[static_cast<std::size_t>(row * kSide + column)] = height;
        }
    }
    // Written after the heights, so the block's last slot holds the spacing.
    patch.block.back() = step;
    patch.centre = {x, y0, z};
    // Half the square's diagonal, so the sphere reaches every grid corner in x and z; the heights
    // are not included.
    patch.radius = half * std::sqrt(2.0f);
    return count() - 1;
}

void FloorGrassManager::drawFloorGrass(const Engine& engine) const {
    gfx::Device* device = GraphicsDevice::instance().device();
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(engine.effects.floorGrass) : nullptr;
    if (!device || !effect || !engine.camera || !engine.textures || patches_.empty()) return;
    device->setFvf(kFvf);
    device->setIndices(indices_.get());
    device->setStreamSource(0, vertices_.get(), 0, sizeof(GridVertex));
    if (effect->beginTechnique() == 0) return;
    effect->beginPass(0);
    const DrawContext draw = engine.drawContext();
    for (const FloorGrassPatch& patch : patches_) {
        // Patches whose sphere is wholly outside the frustum are skipped without binding anything.
        if (!sphereInFrustum(engine.frame.frustumPlanes, patch.centre, patch.radius)) continue;
        effect->bindFloorGrassPatch(draw, {patch.world, engine.textures->colour(patch.texture), patch.block.data()});
        // Every patch draws the whole shared grid; only the values bound for it differ.
        device->drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, 0, 0, FloorGrassPatch::kVertices, 0, kTriangles);
    }
    effect->endPass();
    effect->end();
}
