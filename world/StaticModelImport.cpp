#include "world/StaticModelImport.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstring>

#include "gfx/D3DConstants.h"
#include "math/Inverse.h"
#include "math/Transform.h"
#include "models/XFileRead.h"

namespace {

// Left-handed, as the file is written; vertices that are equal in every component are shared, so
// that simplification sees one surface. Nothing that reshapes the frame tree.
constexpr unsigned kImportFlags = aiProcess_ConvertToLeftHanded | aiProcess_Triangulate | aiProcess_JoinIdenticalVertices;

constexpr unsigned kStride = 32;  // position, normal, first texture coordinates

const std::vector<gfx::VertexElement>& flatElements() {
    static const std::vector<gfx::VertexElement> elements{
        {0, 0, gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_POSITION, 0},
        {0, 12, gfx::D3DDECLTYPE_FLOAT3, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_NORMAL, 0},
        {0, 24, gfx::D3DDECLTYPE_FLOAT2, gfx::D3DDECLMETHOD_DEFAULT, gfx::D3DDECLUSAGE_TEXCOORD, 0},
    };
    return elements;
}

// Assimp's matrices carry their translation in the fourth column; ours in the fourth row.
math::Matrix fromAssimp(const aiMatrix4x4& m) {
    return {{{m.a1, m.b1, m.c1, m.d1}, {m.a2, m.b2, m.c2, m.d2}, {m.a3, m.b3, m.c3, m.d3}, {m.a4, m.b4, m.c4, m.d4}}};
}

class Flattener {
public:
    Flattener(const aiScene& scene, StaticModelData& out) : scene_(scene), out_(out) {}

    // Recursive on nesting, which the read has bounded.
    void visit(const aiNode& node, const math::Matrix& parent) {
        const math::Matrix combined = fromAssimp(node.mTransformation) * parent;
        for (unsigned i = 0; i < node.mNumMeshes; ++i) append(*scene_.mMeshes[node.mMeshes[i]], combined);
        for (unsigned i = 0; i < node.mNumChildren; ++i) visit(*node.mChildren[i], combined);
    }

private:
    void append(const aiMesh& mesh, const math::Matrix& combined) {
        gfx::MeshGeometry& geometry = out_.geometry;
        const auto first = static_cast<std::uint32_t>(geometry.vertexCount());
        const math::Matrix normals = math::matrixTranspose(math::matrixInverse(combined).value_or(math::matrixIdentity()));
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) appendVertex(mesh, v, combined, normals);
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            if (face.mNumIndices != 3) continue;  // points and lines have no surface
            for (int corner = 0; corner < 3; ++corner) geometry.indices.push_back(first + face.mIndices[corner]);
            geometry.faceAttributes.push_back(mesh.mMaterialIndex);
        }
    }

    void appendVertex(const aiMesh& mesh, unsigned v, const math::Matrix& combined, const math::Matrix& normals) {
        const aiVector3D& p = mesh.mVertices[v];
        const math::Vec3 position = math::vec3TransformCoord({p.x, p.y, p.z}, combined);
        math::Vec3 normal;
        if (mesh.mNormals) {
            const aiVector3D& n = mesh.mNormals[v];
            normal = math::normalize(math::vec3TransformNormal({n.x, n.y, n.z}, normals));
        }
        float uv[2] = {0.0f, 0.0f};
        if (mesh.mTextureCoords[0]) {
            uv[0] = mesh.mTextureCoords[0][v].x;
            uv[1] = mesh.mTextureCoords[0][v].y;
        }
        const float values[8] = {position.x, position.y, position.z, normal.x, normal.y, normal.z, uv[0], uv[1]};
        std::vector<std::uint8_t>& bytes = out_.geometry.vertices;
        const std::size_t at = bytes.size();
        bytes.resize(at + kStride);
        std::memcpy(bytes.data() + at, values, kStride);
    }

    const aiScene& scene_;
    StaticModelData& out_;
};

std::string diffuseTexture(const aiMaterial& material) {
    aiString name;
    if (material.GetTexture(aiTextureType_DIFFUSE, 0, &name) != AI_SUCCESS) return {};
    return name.C_Str();
}

}  // namespace

std::optional<StaticModelData> importStaticModel(const std::string& path, std::string& error) {
    Assimp::Importer importer;
    XFileOutline outline;
    const aiScene* scene = readXFile(importer, path, kImportFlags, outline, error);
    if (!scene) return std::nullopt;
    StaticModelData data;
    data.geometry.elements = flatElements();
    data.geometry.stride = kStride;
    Flattener(*scene, data).visit(*scene->mRootNode, math::matrixIdentity());
    if (data.geometry.indices.empty()) {
        error = "no triangles";
        return std::nullopt;
    }
    for (unsigned m = 0; m < scene->mNumMaterials; ++m) data.materialTextures.push_back(diffuseTexture(*scene->mMaterials[m]));
    return data;
}
