#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/D3DConstants.h"
#include "particles/ParticleSystemManager.h"

namespace gfx {
class IndexBuffer;
class VertexBuffer;
}  // namespace gfx

// The one set of quads every burst is drawn from. Quad h lies at z = h, which the particle effect
// reads as the particle's number and so as the index of its seed.
namespace particle_quads {

constexpr int kQuadCount = ParticleBurst::kMaxParticles;
constexpr unsigned kFvf = gfx::D3DFVF_XYZ | gfx::D3DFVF_DIFFUSE | gfx::D3DFVF_TEX1;

struct Vertex {
    float x, y, z;
    std::uint32_t diffuse;
    float u, v;
};
static_assert(sizeof(Vertex) == 24);

std::array<Vertex, kQuadCount * 4> vertices();
// Two clockwise triangles per quad: (4k, 4k+1, 4k+2) and (4k+3, 4k+2, 4k+1).
std::array<std::uint16_t, kQuadCount * 6> indices();

// Write-only buffers filled with the above; null with the reason in `error`.
std::unique_ptr<gfx::VertexBuffer> createVertexBuffer(std::string& error);
std::unique_ptr<gfx::IndexBuffer> createIndexBuffer(std::string& error);

}  // namespace particle_quads
