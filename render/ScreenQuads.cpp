/*
 * Builds two screen quads of four pre-transformed vertices each and uploads them into vertex
 * buffers of the screen-quad format. create replaces both buffers and returns false when either
 * could not be made or written, leaving that pointer null.
 */
#include "render/ScreenQuads.h"

#include <string>

#include "gfx/Buffers.h"
#include "gfx/Device.h"

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

// The corner order top-left, bottom-left, top-right, bottom-right forms a two-triangle strip.
// Texture coordinates run from 0 to maxU and maxV.
ScreenQuad quad(float left, float top, float right, float bottom, float maxU, float maxV) {
    return {{{left, top, 1.0f, 1.0f, kOpaqueWhite, 0.0f, 0.0f},
             {left, bottom, 1.0f, 1.0f, kOpaqueWhite, 0.0f, maxV},
             {right, top, 1.0f, 1.0f, kOpaqueWhite, maxU, 0.0f},
             {right, bottom, 1.0f, 1.0f, kOpaqueWhite, maxU, maxV}}};
}

// Example: a viewport 800 wide on a 1600-wide screen gives 0.5, so the quad samples only the
// matching part of a screen-sized texture.
float share(int part, int whole) { return static_cast<float>(part) / static_cast<float>(whole); }

std::unique_ptr<gfx::VertexBuffer> upload(const ScreenQuad& vertices) {
    std::string error;
    auto buffer = gfx::VertexBuffer::create(sizeof vertices, 0, ScreenQuads::kFvf, error);
    // A failed write drops the buffer, so the caller sees null rather than a buffer with unwritten
    // contents.
    if (buffer && !buffer->write(0, vertices.data(), sizeof vertices)) buffer.reset();
    return buffer;
}

}  // namespace

ScreenQuad viewportQuad(const gfx::Viewport& v, int screenWidth, int screenHeight) {
    return quad(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.x + v.width),
                static_cast<float>(v.y + v.height), share(v.width, screenWidth), share(v.height, screenHeight));
}

// The right and bottom edges are glowSize itself, not the corner plus glowSize. Example: a
// viewport at (0, 0) with glowSize 256 covers pixels 0 to 256, while the texture coordinates still
// follow the viewport's share of the screen.
ScreenQuad glowQuad(const gfx::Viewport& v, int screenWidth, int screenHeight, int glowSize) {
    const auto g = static_cast<float>(glowSize);
    return quad(static_cast<float>(v.x), static_cast<float>(v.y), g, g, share(v.width, screenWidth),
                share(v.height, screenHeight));
}

ScreenQuads::ScreenQuads() = default;
ScreenQuads::~ScreenQuads() = default;

bool ScreenQuads::create(const gfx::Viewport& viewport, int screenWidth, int screenHeight, int glowSize) {
    viewport_ = upload(viewportQuad(viewport, screenWidth, screenHeight));
    glow_ = upload(glowQuad(viewport, screenWidth, screenHeight, glowSize));
    return viewport_ && glow_;
}
