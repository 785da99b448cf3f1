#pragma once
// Mesh geometry on the CPU, and the work done on it before it goes to the GPU: ordering faces into
// subsets, the tangent-space layout, and simplified index sets for distant drawing. Kept apart from
// the buffers so that the arithmetic needs no device.
#include "gfx/VertexDeclaration.h"

#include "math/Vector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gfx {

// One run of faces sharing an attribute (a material), as Direct3D's attribute table keeps it.
struct MeshSubset {
    unsigned attributeId = 0;
    unsigned faceStart = 0;
    unsigned faceCount = 0;
    unsigned vertexStart = 0;
    unsigned vertexCount = 0;
};

// Vertices laid out by `elements` in stream 0, three indices per face, one attribute per face.
struct MeshGeometry {
    std::vector<VertexElement> elements;
    unsigned stride = 0;
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> faceAttributes;

    std::size_t vertexCount() const { return stride ? vertices.size() / stride : 0; }
    std::size_t faceCount() const { return indices.size() / 3; }
    // Byte offset of the float element with `usage` and usage index 0.
    std::optional<unsigned> floatElementOffset(unsigned usage, unsigned components) const;
    math::Vec3 position(std::size_t vertex) const;
};

// POSITION float3, NORMAL float3, TEXCOORD0 float2, TANGENT float3: the layout bump-mapped effects read.
const std::vector<VertexElement>& tangentSpaceElements();
constexpr unsigned kTangentSpaceStride = 44;

// False, with the reason, for geometry that cannot be drawn: no float3 position, elements past the
// stride, a partial vertex or face, an index past the vertices, or not one attribute per face.
bool validateGeometry(const MeshGeometry& geometry, std::string& error);

// Sorts the faces by attribute (keeping their order within one attribute), orders each run for the
// vertex cache and renumbers the vertices by first use, dropping those no face uses. Returns the
// attribute table of the result.
std::vector<MeshSubset> optimizeGeometry(MeshGeometry& geometry);

// The geometry in the tangent-space layout: positions and first texture coordinates copied (zero
// when the source has none), normals recomputed from the faces, tangents along increasing u.
// Nothing, with the reason, when the source has no float3 position.
std::optional<MeshGeometry> tangentSpaceGeometry(const MeshGeometry& source, std::string& error);

// A simplified index set for the whole mesh: per subset of the attribute table, where its faces
// start in `indices` and how many there are.
struct DetailLevel {
    std::vector<std::uint32_t> indices;
    std::vector<unsigned> subsetFaceStart;
    std::vector<unsigned> subsetFaceCount;
    unsigned faceCount = 0;
};

// Every face, in the subsets' own ranges.
DetailLevel fullDetailLevel(const MeshGeometry& geometry, const std::vector<MeshSubset>& subsets);

// The full mesh, then a ladder of simplified levels, each made from the one before it with about a
// tenth fewer faces (one fewer near the bottom), down to the fewest faces the simplifier leaves.
// Each subset is simplified on its own, so materials never bleed into each other.
std::vector<DetailLevel> buildDetailLevels(const MeshGeometry& geometry, const std::vector<MeshSubset>& subsets);

// The level to draw for `fraction` of the full face count: the one whose face count is nearest to
// int(full faces x fraction), the finer one on a tie; the full mesh for fractions of 1 and above.
int detailLevelFor(const std::vector<DetailLevel>& levels, float fraction);

} // namespace gfx
