#pragma once
// A mesh on the device: one vertex buffer, one index buffer (16-bit while the vertices allow it),
// the vertex declaration and the attribute table of subsets. Optionally it carries simplified index
// sets that stand in for a progressive mesh: setting a level of detail picks the set to draw.
#include "gfx/Buffers.h"
#include "gfx/MeshGeometry.h"
#include "gfx/VertexDeclaration.h"

#include <memory>
#include <string>
#include <vector>

namespace gfx {

class Device;

class Mesh {
public:
    // Validates and optimises `geometry` (faces sorted into subsets, vertex-cache order, unused
    // vertices dropped), then uploads it. Null, with the reason, for geometry that cannot be drawn.
    static std::unique_ptr<Mesh> create(MeshGeometry geometry, std::string& error);

    // A copy in the 44-byte tangent-space layout, normals and tangents recomputed; no detail levels.
    std::unique_ptr<Mesh> cloneTangentSpace(std::string& error) const;

    // Precomputes the ladder of simplified levels; the mesh draws in full until a level of detail
    // is set.
    bool generateDetailLevels(std::string& error);
    int detailLevelCount() const { return int(levels_.size()); }
    // Draws from now on the precomputed level nearest to int(maxFaces() x fraction) faces.
    void setLevelOfDetail(float fraction);

    int maxFaces() const { return int(geometry_.faceCount()); }
    // Faces drawn across all subsets at the current level.
    int faceCount() const;
    int vertexCount() const { return int(geometry_.vertexCount()); }
    unsigned stride() const { return geometry_.stride; }
    const std::vector<MeshSubset>& attributeTable() const { return subsets_; }
    const VertexDeclaration& declaration() const { return declaration_; }
    // The full-detail vertices and indices as they were uploaded.
    const MeshGeometry& geometry() const { return geometry_; }
    const IndexBuffer& indexBuffer() const { return *indices_; }

    // Draws the faces of attribute `attributeId` at the current level; false when the mesh has no
    // such subset or the device cannot draw.
    bool drawSubset(Device& device, unsigned attributeId) const;

private:
    Mesh(MeshGeometry geometry, std::vector<MeshSubset> subsets, VertexDeclaration declaration)
        : geometry_(std::move(geometry)), subsets_(std::move(subsets)), declaration_(std::move(declaration)) {}
    static std::unique_ptr<Mesh> upload(MeshGeometry geometry, std::vector<MeshSubset> subsets, std::string& error);
    bool uploadIndices(std::string& error);

    MeshGeometry geometry_;
    std::vector<MeshSubset> subsets_;
    VertexDeclaration declaration_;
    std::unique_ptr<VertexBuffer> vertices_;
    std::unique_ptr<IndexBuffer> indices_;
    // Level 0 is the full mesh; each level's indices follow the previous ones in the index buffer.
    std::vector<DetailLevel> levels_;
    std::vector<unsigned> levelIndexBase_;
    int currentLevel_ = 0;
};

} // namespace gfx
