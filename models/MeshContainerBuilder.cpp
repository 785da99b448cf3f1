#include "models/MeshContainerBuilder.h"

#include "engine/Engine.h"
#include "engine/GraphicsDevice.h"
#include "engine/TextureList.h"
#include "models/MeshBuilding.h"
#include "models/SurfaceFrames.h"

namespace {

void loadMaterials(Engine& engine, const ImportedMesh& imported, ModelMeshContainer& container) {
    for (const std::string& textureName : imported.textureNames) {
        ModelMaterial material;
        if (!textureName.empty() && engine.textures) {
            material.texture = engine.textures->load(engine, textureName);
            material.lightmap = engine.textures->load(engine, lightmapNameFor(textureName));
        }
        if (material.lightmap == -1) container.lightmaps = false;
        container.materials.push_back(material);
    }
    if (container.materials.empty()) container.lightmaps = false;
}

std::vector<SkinBone> bonesOf(const ImportedMesh& imported) {
    std::vector<SkinBone> bones;
    for (const ImportedBone& bone : imported.bones) {
        SkinBone skinBone{bone.name, bone.offset, nullptr, {}};
        for (const auto& [vertex, weight] : bone.weights) {
            if (weight > 0.0f) skinBone.vertices.push_back(vertex);
        }
        bones.push_back(std::move(skinBone));
    }
    return bones;
}

// Indexed palette skinning; false, logged, when the weights do not fit the mesh.
bool generateSkinnedMesh(Engine& engine, const ImportedMesh& imported, const std::vector<SurfaceFrame>& frames,
                         ModelMeshContainer& container) {
    auto geometry = buildSkinnedGeometry(imported, frames);
    if (!geometry) {
        engine.log("Could Not Convert to Indexed Mesh");
        return false;
    }
    container.geometry = std::move(*geometry);
    container.bones = bonesOf(imported);
    return true;
}

bool generateBumpMesh(Engine& engine, ModelMeshContainer& container) {
    if (!GraphicsDevice::instance().device()) return false;
    std::string error;
    container.mesh = ModelMesh::create(container.geometry, error);
    if (!container.mesh) engine.reportDetail(error);
    return container.mesh != nullptr;
}

}  // namespace

std::string lightmapNameFor(const std::string& textureName) {
    const std::size_t dot = textureName.find_last_of('.');
    const std::size_t folder = textureName.find_last_of("/\\");
    const bool hasExtension = dot != std::string::npos && (folder == std::string::npos || dot > folder);
    return (hasExtension ? textureName.substr(0, dot) : textureName) + "_lightmap.bmp";
}

std::unique_ptr<ModelMeshContainer> buildMeshContainer(Engine& engine, const ImportedMesh& imported) {
    auto container = std::make_unique<ModelMeshContainer>();
    container->name = imported.name;
    container->bindPositions = imported.positions;
    loadMaterials(engine, imported, *container);

    const auto frames = computeSurfaceFrames(imported.positions, imported.uvs, imported.faces);
    const bool skinned = !imported.bones.empty() && generateSkinnedMesh(engine, imported, frames, *container);
    if (!imported.bones.empty() && !skinned) engine.log("Failed To Generate Skinned Mesh.");
    if (!skinned) container->geometry = buildStaticGeometry(imported, frames);

    if (!generateBumpMesh(engine, *container)) {
        engine.log("Failed To Generate Bump Mesh .", container->name);
    }
    return container;
}
