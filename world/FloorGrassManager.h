#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "math/Matrix.h"
#include "math/Vector.h"

class Engine;

namespace gfx {
class IndexBuffer;
class VertexBuffer;
}  // namespace gfx

// One square of grass lying on the ground: a 9 x 9 vertex grid laid over the first terrain.
struct FloorGrassPatch {
    static constexpr int kSide = 9;
    static constexpr int kVertices = kSide * kSide;
    static constexpr int kBlockSize = kVertices + 1;
    math::Matrix world = math::matrixIdentity();  // the grid's first corner on the ground
    // Per vertex its height above the corner; the last value is the grid spacing.
    std::array<float, kBlockSize> block{};
    int texture = -1;
    math::Vec3 centre;
    float radius = 0.0f;
};

// The level's floor-grass patches, all drawn from one shared grid whose vertices carry their number
// in y; the shader takes each vertex's height from the patch's block.
class FloorGrassManager {
public:
    // Lifts the grass above the ground so that it does not flicker through the terrain.
    static constexpr float kLift = 0.1f;

    // Null, with the reason, when the grid buffers cannot be made.
    static std::unique_ptr<FloorGrassManager> create(int capacity, std::string& error);
    ~FloorGrassManager();
    FloorGrassManager(const FloorGrassManager&) = delete;
    FloorGrassManager& operator=(const FloorGrassManager&) = delete;

    // A patch centred on world (x, z) whose grid squares are `spacing` units wide, so it covers
    // 8 x spacing on each side. The patch's index, or -1 when the manager is full, the spacing is not
    // positive or the texture cannot be loaded.
    int addFloorPatch(Engine& engine, std::string_view texture, int spacing, float x, float z);

    int count() const { return static_cast<int>(patches_.size()); }
    const FloorGrassPatch& patch(int index) const { return patches_[static_cast<std::size_t>(index)]; }

    // Every patch whose sphere the view planes see, with the floor-grass effect.
    void drawFloorGrass(const Engine& engine) const;

private:
    explicit FloorGrassManager(int capacity);
    bool createBuffers(std::string& error);

    std::vector<FloorGrassPatch> patches_;
    std::size_t capacity_;
    std::unique_ptr<gfx::VertexBuffer> vertices_;
    std::unique_ptr<gfx::IndexBuffer> indices_;
};
