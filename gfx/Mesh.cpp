/*
 * Builds a Mesh in this order: validate the geometry, optimise it into subsets, make the vertex
 * declaration, upload the vertices, then upload the indices of every detail level. All levels sit
 * one after another in a single index buffer. levelIndexBase_ records where each level starts, and
 * drawSubset adds that base to the subset's own face start. generateDetailLevels replaces the
 * levels and uploads the indices again.
 */
#include "gfx/Mesh.h"

#include "gfx/D3DConstants.h"
#include "gfx/Device.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace gfx {
namespace {

// Indices that fit 16 bits halve the index memory, as Direct3D meshes choose by default.
bool fitsSixteenBits(std::size_t vertexCount)
{
    // The sum is taken in size_t, so the limit is 65536. A mesh of exactly 65536 vertices still
    // uses 16-bit indices, since its indices run from 0 to 65535.
    return vertexCount <= std::numeric_limits<std::uint16_t>::max() + std::size_t(1);
}

} // namespace

std::unique_ptr<Mesh> Mesh::create(MeshGeometry geometry, std::string& error)
{
    if (!validateGeometry(geometry, error))
        return nullptr;
    std::vector<MeshSubset> subsets = optimizeGeometry(geometry);
    return upload(std::move(geometry), std::move(subsets), error);
}

std::unique_ptr<Mesh> Mesh::upload(MeshGeometry geometry, std::vector<MeshSubset> subsets, std::string& error)
{
    std::optional<VertexDeclaration> declaration = VertexDeclaration::fromElements(geometry.elements, error);
    if (!declaration)
        return nullptr;
    // From here the mesh owns the geometry, so the vertex bytes are read from the member rather
    // than from the moved-from parameter.
    std::unique_ptr<Mesh> mesh(new Mesh(std::move(geometry), std::move(subsets), std::move(*declaration)));
    const std::vector<std::uint8_t>& bytes = mesh->geometry_.vertices;
    mesh->vertices_ = VertexBuffer::create(bytes.size(), D3DUSAGE_WRITEONLY, 0, error);
    if (!mesh->vertices_)
        return nullptr;
    if (!mesh->vertices_->write(0, bytes.data(), bytes.size())) {
        error = "the vertices could not be written";
        return nullptr;
    }
    // Level 0 must exist before uploadIndices, which lays out every level, and before faceCount or
    // drawSubset index levels_ by currentLevel_.
    mesh->levels_.push_back(fullDetailLevel(mesh->geometry_, mesh->subsets_));
    if (!mesh->uploadIndices(error))
        return nullptr;
    return mesh;
}

bool Mesh::uploadIndices(std::string& error)
{
    std::size_t total = 0;
    levelIndexBase_.clear();
    for (const DetailLevel& level : levels_) {
        // Bases count indices, not bytes. Levels of 300 and 240 indices get bases 0 and 300.
        levelIndexBase_.push_back(unsigned(total));
        total += level.indices.size();
    }
    // The width follows the vertex count rather than the largest index, so every level shares it.
    const bool narrow = fitsSixteenBits(geometry_.vertexCount());
    const std::size_t indexSize = narrow ? 2 : 4;
    indices_ = IndexBuffer::create(total * indexSize, D3DUSAGE_WRITEONLY, narrow ? D3DFMT_INDEX16 : D3DFMT_INDEX32, error);
    if (!indices_)
        return false;
    std::vector<std::uint8_t> bytes(total * indexSize);
    std::size_t at = 0;
    for (const DetailLevel& level : levels_) {
        for (const std::uint32_t index : level.indices) {
            if (narrow) {
                // Indices are below the vertex count, which is at most 65536 here, so the
                // narrowing keeps their value.
                const std::uint16_t small = std::uint16_t(index);
                std::memcpy(bytes.data() + at, &small, 2);
            } else {
                std::memcpy(bytes.data() + at, &index, 4);
            }
            at += indexSize;
        }
    }
    if (!indices_->write(0, bytes.data(), bytes.size())) {
        error = "the indices could not be written";
        return false;
    }
    return true;
}

std::unique_ptr<Mesh> Mesh::cloneTangentSpace(std::string& error) const
{
    std::optional<MeshGeometry> tangent = tangentSpaceGeometry(geometry_, error);
    if (!tangent)
        return nullptr;
    // The tangent copy keeps the same indices and vertex numbering, so the source's subsets still
    // apply. upload gives it only the full-detail level.
    return upload(std::move(*tangent), subsets_, error);
}

bool Mesh::generateDetailLevels(std::string& error)
{
    levels_ = buildDetailLevels(geometry_, subsets_);
    // The new ladder may have fewer levels than the old one, so the current level is reset to full
    // detail.
    currentLevel_ = 0;
    return uploadIndices(error);
}

void Mesh::setLevelOfDetail(float fraction)
{
    // With levels of 1000, 909 and 826 faces, a fraction of 0.85 wants 850 faces and picks the
    // 826-face level.
    currentLevel_ = detailLevelFor(levels_, fraction);
}

int Mesh::faceCount() const
{
    return int(levels_[std::size_t(currentLevel_)].faceCount);
}

bool Mesh::drawSubset(Device& device, unsigned attributeId) const
{
    const auto subset = std::find_if(subsets_.begin(), subsets_.end(),
                                     [&](const MeshSubset& s) { return s.attributeId == attributeId; });
    if (subset == subsets_.end())
        return false;
    const std::size_t slot = std::size_t(subset - subsets_.begin());
    const DetailLevel& level = levels_[std::size_t(currentLevel_)];
    const unsigned faces = level.subsetFaceCount[slot];
    // A subset simplified down to no faces draws nothing and still counts as success.
    if (faces == 0)
        return true;  // simplified away at this distance
    // The absolute first index is the level's base in the shared buffer plus three times the
    // subset's first face. A base of 300 and a face start of 10 give 330.
    const unsigned firstIndex = levelIndexBase_[std::size_t(currentLevel_)] + level.subsetFaceStart[slot] * 3;
    device.setVertexDeclaration(&declaration_);
    device.setStreamSource(0, vertices_.get(), 0, geometry_.stride);
    device.setIndices(indices_.get());
    // Indices are absolute positions in the single vertex buffer, so the base vertex and minimum
    // index are both 0 and the whole vertex range is passed.
    return device.drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, vertexCount(), int(firstIndex), int(faces));
}

} // namespace gfx
