/*
 * Turns an X file into one flat mesh. The importer reads the scene, then a Flattener walks each
 * root frame depth first, baking every frame's mesh into shared vertex bytes, indices and per-face
 * material numbers. The file's texture names are carried alongside. Vertices are 32-byte records
 * matching the three declared elements.
 */
#include "world/StaticModelImport.h"

#include <cstring>

#include "gfx/D3DConstants.h"
#include "math/Inverse.h"
#include "math/Transform.h"
#include "models/XFileImport.h"

namespace {

// Three floats of position, three of normal and two of texture coordinates give 8 x 4 = 32 bytes,
// matching the offsets 0, 12 and 24 below.
constexpr unsigned kStride = 32;  // position, normal, first texture coordinates

const std::vector<gfx::VertexElement>& flatElements() {
    static const std::vector<gfx::VertexElement> elements{
        {0, 0, gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_POSITION, 0},
        {0, 12, gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_NORMAL, 0},
        {0, 24, gfx::D3DDECLTYPE_FLOAT2, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_TEXCOORD, 0},
    };
    return elements;
}

// Every mesh carried by its frame's combined transform into one geometry, faces tagged with the
// file's own material numbers.
class Flattener {
public:
    explicit Flattener(gfx::MeshGeometry& out) : out_(out) {}

    // Recursive on nesting, which the read has bounded.
    void visit(const ImportedFrame& frame, const math::Matrix& parent) {
        // The local transform comes before the parent's in the product, so a child's combined
        // matrix is its local one times its parent's combined one, up to the root's identity.
        const math::Matrix combined = frame.local * parent;
        if (frame.mesh) append(*frame.mesh, combined);
        for (const ImportedFrame& child : frame.children) visit(child, combined);
    }

private:
    void append(const ImportedMesh& mesh, const math::Matrix& combined) {
        const auto first = static_cast<std::uint32_t>(out_.vertexCount());
        // The inverse transpose keeps normals perpendicular under non-uniform scaling. When the
        // matrix has no inverse, identity is used and normals are only normalised.
        const math::Matrix normals = math::matrixTranspose(math::matrixInverse(combined).value_or(math::matrixIdentity()));
        for (std::size_t v = 0; v < mesh.positions.size(); ++v) appendVertex(mesh, v, combined, normals);
        for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
            // Corners are offset by the vertex count before this mesh so they point at its own
            // vertices in the shared buffer; after 100 earlier vertices, corner 3 becomes 103.
            for (const int corner : mesh.faces[f]) out_.indices.push_back(first + static_cast<std::uint32_t>(corner));
            // The face's slot in the mesh's material list is translated to the file's material
            // number.
            out_.faceAttributes.push_back(mesh.fileMaterials[static_cast<std::size_t>(mesh.faceMaterials[f])]);
        }
    }

    void appendVertex(const ImportedMesh& mesh, std::size_t v, const math::Matrix& combined, const math::Matrix& normals) {
        const math::Vec3 position = math::vec3TransformCoord(mesh.positions[v], combined);
        const math::Vec3 normal = math::normalize(math::vec3TransformNormal(mesh.normals[v], normals));
        const float values[8] = {position.x, position.y, position.z, normal.x, normal.y, normal.z, mesh.uvs[v].x, mesh.uvs[v].y};
        std::vector<std::uint8_t>& bytes = out_.vertices;
        const std::size_t at = bytes.size();
        bytes.resize(at + kStride);
        std::memcpy(bytes.data() + at, values, kStride);
    }

    gfx::MeshGeometry& out_;
};

}  // namespace

std::optional<StaticModelData> importStaticModel(const std::string& path, std::string& error) {
    std::optional<ImportedScene> scene = importXFile(path, error, XFileUse::Flattened);
    if (!scene) return std::nullopt;
    StaticModelData data;
    data.geometry.elements = flatElements();
    data.geometry.stride = kStride;
    Flattener flattener(data.geometry);
    for (const ImportedFrame& root : scene->roots) flattener.visit(root, math::matrixIdentity());
    if (data.geometry.indices.empty()) {
        error = "no triangles";
        return std::nullopt;
    }
    data.materialTextures = std::move(scene->fileTextures);
    return data;
}
