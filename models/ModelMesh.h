#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/Buffers.h"
#include "gfx/VertexDeclaration.h"
#include "models/MeshGeometry.h"

namespace gfx {
class Device;
}

// A mesh's vertices and indices on the device, drawn subset by subset.
class ModelMesh {
public:
    // Null with the reason in `error` when the buffers or the declaration cannot be made.
    static std::unique_ptr<ModelMesh> create(const MeshGeometry& geometry, std::string& error);

    int subsetCount() const { return static_cast<int>(subsets_.size()); }
    // Binds the buffers; do it once before the subsets of a draw.
    void bind(gfx::Device& device) const;
    void drawSubset(gfx::Device& device, int subset) const;

private:
    ModelMesh(std::unique_ptr<gfx::VertexBuffer> vertices, std::unique_ptr<gfx::IndexBuffer> indices,
              gfx::VertexDeclaration declaration, std::vector<MeshSubset> subsets);

    std::unique_ptr<gfx::VertexBuffer> vertices_;
    std::unique_ptr<gfx::IndexBuffer> indices_;
    gfx::VertexDeclaration declaration_;
    std::vector<MeshSubset> subsets_;
};
