/*
 * Builds the static geometry that particles are drawn from: kQuadCount squares spanning -1 to 1 in
 * x and y, white, with texture corners from (0,0) to (1,1), and a 16-bit index list of two
 * triangles per square; both are then copied into write-only buffers. With kQuadCount at 100 the
 * highest index is 399, well within 16 bits.
 */
#include "particles/ParticleQuads.h"

#include <algorithm>

#include "gfx/Buffers.h"

namespace particle_quads {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

std::array<Vertex, kQuadCount * 4> vertices() {
    std::array<Vertex, kQuadCount * 4> quads{};
    for (int h = 0; h < kQuadCount; ++h) {
        const float z = static_cast<float>(h);
        // Corners go top-left, top-right, bottom-left, bottom-right, so quad h owns vertices 4h to
        // 4h+3 and v grows downward.
        quads[h * 4 + 0] = {-1.0f, 1.0f, z, kWhite, 0.0f, 0.0f};
        quads[h * 4 + 1] = {1.0f, 1.0f, z, kWhite, 1.0f, 0.0f};
        quads[h * 4 + 2] = {-1.0f, -1.0f, z, kWhite, 0.0f, 1.0f};
        quads[h * 4 + 3] = {1.0f, -1.0f, z, kWhite, 1.0f, 1.0f};
    }
    return quads;
}

std::array<std::uint16_t, kQuadCount * 6> indices() {
    std::array<std::uint16_t, kQuadCount * 6> list{};
    for (int k = 0; k < kQuadCount; ++k) {
        const auto first = static_cast<std::uint16_t>(k * 4);
        // For k = 2, first is 8 and the quad's indices are 8, 9, 10, 11, 10, 9.
        const std::array<std::uint16_t, 6> quad = {first,
                                                   static_cast<std::uint16_t>(first + 1),
                                                   static_cast<std::uint16_t>(first + 2),
                                                   static_cast<std::uint16_t>(first + 3),
                                                   static_cast<std::uint16_t>(first + 2),
                                                   static_cast<std::uint16_t>(first + 1)};
        std::copy(quad.begin(), quad.end(), list.begin() + k * 6);
    }
    return list;
}

std::unique_ptr<gfx::VertexBuffer> createVertexBuffer(std::string& error) {
    const auto data = vertices();
    // sizeof data covers the whole array: 400 vertices of 24 bytes, 9600 bytes.
    auto buffer = gfx::VertexBuffer::create(sizeof data, gfx::D3DUSAGE_WRITEONLY, kFvf, error);
    // A buffer that was created but not filled is released, so the caller sees null with the write
    // reason instead of create's.
    if (buffer && !buffer->write(0, data.data(), sizeof data)) {
        error = "the particle quads could not be written";
        buffer.reset();
    }
    return buffer;
}

std::unique_ptr<gfx::IndexBuffer> createIndexBuffer(std::string& error) {
    const auto data = indices();
    auto buffer = gfx::IndexBuffer::create(sizeof data, gfx::D3DUSAGE_WRITEONLY, gfx::D3DFMT_INDEX16, error);
    if (buffer && !buffer->write(0, data.data(), sizeof data)) {
        error = "the particle quad indices could not be written";
        buffer.reset();
    }
    return buffer;
}

}  // namespace particle_quads
