/*
 * Uploads CPU-side MeshGeometry to the device and draws it one subset at a time. create builds a
 * vertex declaration that mirrors MeshVertex's layout, adding the blend fields only when the
 * geometry is skinned. It then makes write-only vertex and 32-bit index buffers sized from the
 * geometry, copies both in, and keeps its own copy of the subsets. bind must come before
 * drawSubset, which draws one subset's triangle list from the bound buffers.
 */
#include "models/ModelMesh.h"

#include <cstddef>

#include "gfx/D3DConstants.h"
#include "gfx/Device.h"

namespace {

std::vector<gfx::VertexElement> elementsOf(bool skinned) {
    using gfx::VertexElement;
    auto element = [](std::size_t offset, unsigned type, unsigned usage) {
        // Every element uses stream 0 and usage index 0; offsets come from offsetof, so the
        // declaration follows the struct layout.
        return VertexElement{0, static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(type),
                             gfx::D3DDECLMETHOD_DEFAULT, static_cast<std::uint8_t>(usage), 0};
    };
    std::vector<VertexElement> elements{
        element(offsetof(MeshVertex, position), gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLUSAGE_POSITION),
        element(offsetof(MeshVertex, normal), gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLUSAGE_NORMAL),
        element(offsetof(MeshVertex, uv), gfx::D3DDECLTYPE_FLOAT2, gfx::D3DDECLUSAGE_TEXCOORD),
        element(offsetof(MeshVertex, tangent), gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLUSAGE_TANGENT)};
    if (skinned) {
        // Raw slot numbers (UBYTE4), not a colour: the shaders index the palette with them as read.
        elements.push_back(
            element(offsetof(MeshVertex, blendWeights), gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLUSAGE_BLENDWEIGHT));
        elements.push_back(
            element(offsetof(MeshVertex, blendIndices), gfx::D3DDECLTYPE_UBYTE4, gfx::D3DDECLUSAGE_BLENDINDICES));
    }
    return elements;
}

}  // namespace

ModelMesh::ModelMesh(std::unique_ptr<gfx::VertexBuffer> vertices, std::unique_ptr<gfx::IndexBuffer> indices,
                     gfx::VertexDeclaration declaration, std::vector<MeshSubset> subsets)
    : vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      declaration_(std::move(declaration)),
      subsets_(std::move(subsets)) {}

std::unique_ptr<ModelMesh> ModelMesh::create(const MeshGeometry& geometry, std::string& error) {
    auto declaration = gfx::VertexDeclaration::fromElements(elementsOf(geometry.skinned), error);
    if (!declaration) return nullptr;
    const std::size_t vertexBytes = geometry.vertices.size() * sizeof(MeshVertex);
    const std::size_t indexBytes = geometry.indices.size() * sizeof(std::uint32_t);
    auto vertices = gfx::VertexBuffer::create(vertexBytes, gfx::D3DUSAGE_WRITEONLY, 0, error);
    auto indices = gfx::IndexBuffer::create(indexBytes, gfx::D3DUSAGE_WRITEONLY, gfx::D3DFMT_INDEX32, error);
    if (!vertices || !indices) return nullptr;
    // Any failed write discards both buffers and replaces the error text.
    if (!vertices->write(0, geometry.vertices.data(), vertexBytes) ||
        !indices->write(0, geometry.indices.data(), indexBytes)) {
        error = "The mesh's vertices or indices could not be written to the device";
        return nullptr;
    }
    return std::unique_ptr<ModelMesh>(
        new ModelMesh(std::move(vertices), std::move(indices), std::move(*declaration), geometry.subsets));
}

void ModelMesh::bind(gfx::Device& device) const {
    device.setVertexDeclaration(&declaration_);
    // The stride of sizeof(MeshVertex) matches the offsets the declaration was built from.
    device.setStreamSource(0, vertices_.get(), 0, sizeof(MeshVertex));
    device.setIndices(indices_.get());
}

void ModelMesh::drawSubset(gfx::Device& device, int subset) const {
    // An out-of-range subset index draws nothing.
    if (subset < 0 || subset >= subsetCount()) return;
    const MeshSubset& s = subsets_[static_cast<std::size_t>(subset)];
    // vertexStart is the base vertex, so a subset's indices count from its own first vertex;
    // faceCount triangles are read starting at indexStart.
    device.drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, s.vertexStart, 0, s.vertexCount, s.indexStart, s.faceCount);
}
