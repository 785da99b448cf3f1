/*
 * Builds the one grid every segment is drawn from and puts it in device buffers. gridVertices lays
 * out 15 x 15 vertices, each with its column, vertex number and row, and u, v running from 0 to 1
 * across the segment. The vertex buffer takes those vertices. The index buffer takes the whole
 * index list of detailIndexTable, not gridIndices. Each create function returns null, with the
 * reason in error, when making or writing its buffer fails.
 */
#include "world/TerrainGrid.h"

#include "gfx/Buffers.h"
#include "gfx/D3DConstants.h"
#include "world/TerrainLod.h"

namespace terrain {

std::array<GridVertex, kGridVertices> gridVertices() {
    std::array<GridVertex, kGridVertices> vertices{};
    for (int row = 0; row < kGridSide; ++row) {
        for (int column = 0; column < kGridSide; ++column) {
            const int k = row * kGridSide + column;
            // y holds k, the number the vertex shader uses to find this vertex's height record:
            // row 2, column 3 gives k = 33, u = 3/14 and v = 2/14.
            vertices[k] = {static_cast<float>(column), static_cast<float>(k), static_cast<float>(row),
                           static_cast<float>(column) / kSegmentSquares, static_cast<float>(row) / kSegmentSquares};
        }
    }
    return vertices;
}

std::array<std::uint16_t, kGridIndices> gridIndices() {
    std::array<std::uint16_t, kGridIndices> indices{};
    std::size_t next = 0;
    for (int row = 0; row < kSegmentSquares; ++row) {
        for (int column = 0; column < kSegmentSquares; ++column) {
            const auto base = static_cast<std::uint16_t>(row * kGridSide + column);
            // Offsets from the square's top-left vertex give the triangles (bottom-left,
            // top-right, top-left) and (bottom-right, top-right, bottom-left); for square (0, 0)
            // that is 15, 1, 0 and 16, 1, 15.
            for (const int offset : {kGridSide, 1, 0, kGridSide + 1, 1, kGridSide}) {
                indices[next++] = static_cast<std::uint16_t>(base + offset);
            }
        }
    }
    return indices;
}

std::unique_ptr<gfx::VertexBuffer> createGridVertexBuffer(std::string& error) {
    const auto vertices = gridVertices();
    auto buffer = gfx::VertexBuffer::create(sizeof vertices, 0, kGridFvf, error);
    // A buffer whose write failed is dropped, so the caller gets null rather than a buffer of
    // undefined contents.
    if (buffer && !buffer->write(0, vertices.data(), sizeof vertices)) {
        error = "terrain grid vertices could not be written";
        buffer.reset();
    }
    return buffer;
}

std::unique_ptr<gfx::IndexBuffer> createGridIndexBuffer(std::string& error) {
    const std::vector<std::uint16_t>& indices = detailIndexTable().indices();
    const std::size_t bytes = indices.size() * sizeof(std::uint16_t);
    auto buffer = gfx::IndexBuffer::create(bytes, gfx::D3DUSAGE_WRITEONLY, gfx::D3DFMT_INDEX16, error);
    if (buffer && !buffer->write(0, indices.data(), bytes)) {
        error = "terrain grid indices could not be written";
        buffer.reset();
    }
    return buffer;
}

}  // namespace terrain
