/*
 * Builds the sphere mesh the header declares, with one subset. Each vertex is six floats: a point
 * on the sphere and its unit normal. Vertices run from the top pole, through the rings from top to
 * bottom, to the bottom pole. The faces are then laid over them by index, and each face's winding
 * is chosen from its own positions.
 */
#include "actors/ProjectileSphere.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "gfx/D3DConstants.h"

namespace {

constexpr unsigned kStride = 24;  // position, normal

const std::vector<gfx::VertexElement>& sphereElements() {
    static const std::vector<gfx::VertexElement> elements{
        {0, 0, gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_POSITION, 0},
        {0, 12, gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_NORMAL, 0},
    };
    return elements;
}

void addVertex(gfx::MeshGeometry& geometry, math::Vec3 normal, float radius) {
    // The position is the unit normal times the radius, so the same three numbers fill both halves
    // of the vertex, and these six floats make up the 24-byte stride.
    const float values[6] = {normal.x * radius, normal.y * radius, normal.z * radius, normal.x, normal.y, normal.z};
    const std::size_t at = geometry.vertices.size();
    geometry.vertices.resize(at + sizeof values);
    std::memcpy(geometry.vertices.data() + at, values, sizeof values);
}

// Seen from outside a front face is clockwise, which in a left-handed frame makes (b - a) x (c - a)
// point outwards; every face of a sphere around the origin faces away from the centre.
void addFace(gfx::MeshGeometry& geometry, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const math::Vec3 pa = geometry.position(a), pb = geometry.position(b), pc = geometry.position(c);
    // The sum of the three corners points from the centre towards the face. A non-negative dot
    // product with the face's cross product keeps the order given, and a negative one swaps b and
    // c, so the loops below need not agree on winding.
    const bool outwards = math::dot(math::cross(pb - pa, pc - pa), pa + pb + pc) >= 0.0f;
    geometry.indices.insert(geometry.indices.end(), {a, outwards ? b : c, outwards ? c : b});
    geometry.faceAttributes.push_back(0);
}

}  // namespace

gfx::MeshGeometry sphereGeometry(float radius, int slices, int stacks) {
    gfx::MeshGeometry geometry;
    geometry.elements = sphereElements();
    geometry.stride = kStride;
    const float pi = std::numbers::pi_v<float>;
    addVertex(geometry, {0.0f, 0.0f, 1.0f}, radius);
    for (int stack = 1; stack < stacks; ++stack) {
        // The polar angle is measured from +z: with 4 stacks the rings sit at 45, 90 and 135
        // degrees, and the poles stand for 0 and 180.
        const float polar = pi * static_cast<float>(stack) / static_cast<float>(stacks);
        for (int slice = 0; slice < slices; ++slice) {
            const float around = 2.0f * pi * static_cast<float>(slice) / static_cast<float>(slices);
            addVertex(geometry, {std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around), std::cos(polar)},
                      radius);
        }
    }
    addVertex(geometry, {0.0f, 0.0f, -1.0f}, radius);

    const auto ring = [slices](int stack, int slice) {
        // Ring k starts at vertex 1 + (k - 1) * slices, and slice % slices sends slice + 1 on the
        // last slice back to the ring's first vertex. With 8 slices and 4 stacks, ring(2, 8) is 9
        // and bottom is 25.
        return static_cast<std::uint32_t>(1 + (stack - 1) * slices + (slice % slices));
    };
    const auto bottom = static_cast<std::uint32_t>(1 + (stacks - 1) * slices);
    for (int slice = 0; slice < slices; ++slice) {
        addFace(geometry, 0, ring(1, slice), ring(1, slice + 1));
        addFace(geometry, bottom, ring(stacks - 1, slice + 1), ring(stacks - 1, slice));
        for (int stack = 1; stack + 1 < stacks; ++stack) {
            addFace(geometry, ring(stack, slice), ring(stack + 1, slice), ring(stack + 1, slice + 1));
            addFace(geometry, ring(stack, slice), ring(stack + 1, slice + 1), ring(stack, slice + 1));
        }
    }
    return geometry;
}
