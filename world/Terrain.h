#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Frustum.h"
#include "math/Matrix.h"
#include "math/Vector.h"
#include "world/HeightField.h"
#include "world/TerrainGeometry.h"
#include "world/TerrainHandles.h"
#include "world/TerrainLod.h"

class Effect;
class Content;
class Engine;

namespace gfx {
class Device;
class IndexBuffer;
class Texture;
class VertexBuffer;
}  // namespace gfx

// A 14 x 14-square piece of the terrain: where the grid is placed, and the 225 records (height, u,
// v, 1) of its samples that displace the grid. Neighbours share their border samples.
struct TerrainSegment {
    math::Matrix world = math::matrixIdentity();
    std::array<math::Vec4, terrain::kGridVertices> records{};
};

// A visible segment, its detail level and how far its centre lies from the eye, for the
// nearest-first draw order.
struct SegmentDistance {
    int level;
    int segment;
    float squaredDistance;
};

// The culling unit: 2 x 2 segments under one box reaching from the ground to twice the highest
// sample.
struct TerrainBlock {
    math::Vec3 boxMin;
    math::Vec3 boxMax;
    std::array<int, 4> segments{};
};

// The passes a frame's terrain is drawn with: segments at full detail with `near`, coarser ones with
// `far`.
struct TerrainPasses {
    int near = 0;
    int far = 0;
};

// The textures of a terrain by their role: the first three have normal maps; the shader reads them
// as "Tex0", "Tex2", "Tex1" and the fourth as "Tex3".
struct TerrainTextureNames {
    std::string first, second, third, fourth;
};

// One height-field terrain of 896 x 896 squares, drawn segment by segment from the shared grid.
class Terrain {
public:
    Terrain();
    ~Terrain();
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    // Builds the terrain from "textures/<heightMap>" (one byte per texel, at least 960 x 960) and
    // its four textures, with the Engine's height scale and spacing. False when the effect, a
    // texture, a normal map, the height map or the vertex buffer is missing.
    bool loadTerrain(Engine& engine, std::string_view heightMap, const TerrainTextureNames& textures);
    bool loaded() const { return loaded_; }

    float heightAt(float x, float z) const { return heights_.heightAt(x, z); }
    float sampleHeight(int row, int column) const { return heights_.sampleHeight(row, column); }
    // The culling block under world (x, z); -1 off the terrain.
    int blockAt(float x, float z) const;
    // The lowest sample of every segment that the rectangle from `low` to `high` (x, z) touches: at
    // any detail level no part of the drawn surface over the rectangle lies lower. Minus infinity
    // where the rectangle reaches off the terrain, where nothing is drawn.
    float lowestSurfaceOver(math::Vec2 low, math::Vec2 high) const;

    // Drawing: beginTerrain on one terrain starts the effect, binds the shared grid and chooses the
    // passes; then each terrain to draw culls its blocks and draws them with those passes; endTerrain
    // on the first ends the effect.
    TerrainPasses beginTerrain(const Engine& engine);
    void drawTerrain(const Engine& engine, const TerrainPasses& passes);
    void endTerrain();

    // Fills the visible-block list from the view planes: the blocks in order, closed by -1.
    void cullBlocks(const FrustumPlanes& planes);

    math::Vec3 boxMin() const { return {}; }
    math::Vec3 boxMax() const;
    const math::Matrix& world() const { return world_; }
    const TerrainSegment& segment(int index) const { return segments_[static_cast<std::size_t>(index)]; }
    const TerrainBlock& block(int index) const { return blocks_[static_cast<std::size_t>(index)]; }
    const int* visibleBlocks() const { return visibleBlocks_.data(); }
    int textureIndex(int role) const { return textureIndices_[static_cast<std::size_t>(role)]; }

    // Kept for the terrain's owner; the terrain itself plays nothing.
    int particleEffect = -1;
    int sound = -1;

private:
    bool bindEffect(Engine& engine);
    bool loadTextures(Content& content, const TerrainTextureNames& names);
    bool loadHeightMap(Content& content, std::string_view name);
    void buildSegments();
    void buildBlocks();
    void setLoadConstants(const Engine& engine);
    void orderNearestFirst(const math::Vec3& eye);
    float eyeDistanceSquared(int row, int column, const math::Vec3& eye) const;
    int detailLevelOf(int row, int column, const math::Vec3& eye) const;
    terrain::BorderLevels borderLevels(int row, int column, int level, const math::Vec3& eye) const;
    void drawSegment(gfx::Device& device, const TerrainSegment& segment, const terrain::DetailIndexTable::Range& range,
                     const math::Matrix& viewProjection, const math::Matrix& lightTexture);

    bool loaded_ = false;
    float scale_ = 0.0f;
    float spacing_ = 0.0f;
    HeightField heights_;
    math::Matrix world_ = math::matrixIdentity();
    std::vector<TerrainSegment> segments_;
    std::vector<float> segmentLowest_;  // the lowest of each segment's samples
    std::vector<TerrainBlock> blocks_;
    // Room for every block and the closing -1.
    std::array<int, terrain::kBlockCount + 6> visibleBlocks_{};
    std::vector<SegmentDistance> drawOrder_;  // this frame's visible segments, nearest first

    // first, second, third, fourth
    std::array<int, 4> textureIndices_{-1, -1, -1, -1};
    std::array<std::unique_ptr<gfx::Texture>, 3> normalMaps_;
    std::unique_ptr<gfx::VertexBuffer> vertices_;
    std::unique_ptr<gfx::IndexBuffer> indices_;
    int effectIndex_ = -1;
    Effect* effect_ = nullptr;
    TerrainHandles handles_;
};
