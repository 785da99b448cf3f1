#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "math/Vector.h"

class Engine;

namespace gfx {
class IndexBuffer;
class VertexBuffer;
}  // namespace gfx

// One patch of camera-facing grass blades standing on a terrain.
struct GrassPatch {
    static constexpr int kMaxBlades = 240;
    int terrain = 0;
    math::Vec3 position;
    int bladeCount = 0;
    // Per blade: x offset from the patch, ground height, z offset, size.
    std::array<math::Vec4, kMaxBlades> blades{};
    int texture = -1;
    float radius = 0.0f;
};

// The level's grass patches, drawn like particles: one static buffer of numbered quads, each turned
// into a blade by the vertex shader from the patch's blade records.
class GrassManager {
public:
    static constexpr int kBufferQuads = 256;
    static constexpr unsigned kVertexFvf = 274;  // position, normal, one texture coordinate pair
    static constexpr unsigned kVertexStride = 32;

    // Null, with the reason, when the blade buffers cannot be made.
    static std::unique_ptr<GrassManager> create(int capacity, std::string& error);
    ~GrassManager();
    GrassManager(const GrassManager&) = delete;
    GrassManager& operator=(const GrassManager&) = delete;

    // Scatters `bladeCount` blades over +-radius around `position` on terrain `terrainIndex`. The
    // patch's index, or -1 when the manager is full, the count is negative or above 240, the texture
    // cannot be loaded, or there is no such terrain.
    int addGrassPatch(Engine& engine, int terrainIndex, std::string_view texture, int bladeCount,
                      math::Vec3 position, int radius);

    int count() const { return static_cast<int>(patches_.size()); }
    const GrassPatch& patch(int index) const { return patches_[static_cast<std::size_t>(index)]; }

    // Every patch whose sphere the view planes see, with the grass effect.
    void drawGrass(const Engine& engine) const;

private:
    explicit GrassManager(int capacity);
    bool createBuffers(std::string& error);

    std::vector<GrassPatch> patches_;
    std::size_t capacity_;
    std::unique_ptr<gfx::VertexBuffer> vertices_;
    std::unique_ptr<gfx::IndexBuffer> indices_;
};
