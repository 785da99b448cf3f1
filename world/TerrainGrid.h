#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "world/TerrainGeometry.h"

namespace gfx {
class IndexBuffer;
class VertexBuffer;
}  // namespace gfx

// The one 15 x 15 vertex grid every segment is drawn from. The buffers never change: a segment's
// shape comes from its height records, which the vertex shader finds through the vertex number
// stored in y.
namespace terrain {

struct GridVertex {
    float x, y, z;  // column, vertex number, row
    float u, v;
};
static_assert(sizeof(GridVertex) == 20);

constexpr unsigned kGridFvf = 258;  // XYZ | TEX1

std::array<GridVertex, kGridVertices> gridVertices();
// Two triangles per square, split along the diagonal from (row, column + 1) to (row + 1, column):
// the same split the height queries interpolate over.
std::array<std::uint16_t, kGridIndices> gridIndices();

// Null with the reason in `error` when the device cannot make the buffer.
std::unique_ptr<gfx::VertexBuffer> createGridVertexBuffer(std::string& error);
// Every detail level's triangles (world/TerrainLod.h), the full grid's first.
std::unique_ptr<gfx::IndexBuffer> createGridIndexBuffer(std::string& error);

}  // namespace terrain
