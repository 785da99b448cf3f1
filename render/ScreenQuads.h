#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace gfx {
class VertexBuffer;
struct Viewport;
}  // namespace gfx

// A pre-transformed, coloured, textured vertex (FVF 324, 28 bytes).
struct ScreenVertex {
    float x, y, z, rhw;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(ScreenVertex) == 28, "the screen-quad vertex is 28 bytes");

using ScreenQuad = std::array<ScreenVertex, 4>;  // a two-triangle strip

// The quad that covers the viewport, its texture coordinates scaled by the viewport's share of the
// screen.
ScreenQuad viewportQuad(const gfx::Viewport& viewport, int screenWidth, int screenHeight);
// The quad that covers a glow target of `glowSize` pixels from the viewport's corner.
ScreenQuad glowQuad(const gfx::Viewport& viewport, int screenWidth, int screenHeight, int glowSize);

// Both quads in vertex buffers, built once from the viewport.
class ScreenQuads {
public:
    static constexpr unsigned kFvf = 324;
    static constexpr unsigned kStride = sizeof(ScreenVertex);

    ScreenQuads();
    ~ScreenQuads();

    bool create(const gfx::Viewport& viewport, int screenWidth, int screenHeight, int glowSize);
    const gfx::VertexBuffer* viewport() const { return viewport_.get(); }
    const gfx::VertexBuffer* glow() const { return glow_.get(); }

private:
    std::unique_ptr<gfx::VertexBuffer> viewport_;
    std::unique_ptr<gfx::VertexBuffer> glow_;
};
