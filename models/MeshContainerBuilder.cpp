/*
 * Turns one imported mesh into a ModelMeshContainer in a fixed order. Materials load first, then
 * surface frames are computed from the file's positions, UVs and faces. Skinned geometry is tried
 * only when the mesh has bones, with static geometry as the fallback. The device mesh is then
 * built from whichever geometry the container ends up holding. Bones are stored only after
 * skinning succeeds, so bones and skinned geometry always appear together. Failures are logged,
 * never returned, and the container is returned in every case.
 */
#include "models/MeshContainerBuilder.h"

#include "core/Content.h"
#include "core/GraphicsDevice.h"
#include "core/TextureList.h"
#include "models/MeshBuilding.h"
#include "models/SurfaceFrames.h"

namespace {

void loadMaterials(Content& content, const ImportedMesh& imported, ModelMeshContainer& container) {
    for (const std::string& textureName : imported.textureNames) {
        ModelMaterial material;
        // An empty texture name or no texture list leaves both indices at -1, so that material
        // also clears the lightmaps flag below.
        if (!textureName.empty() && content.textureList()) {
            material.texture = content.textureList()->load(content, textureName);
            material.lightmap = content.textureList()->load(content, lightmapNameFor(textureName));
        }
        if (material.lightmap == -1) container.lightmaps = false;
        container.materials.push_back(material);
    }
    // With no materials the flag would otherwise stay true with nothing behind it.
    if (container.materials.empty()) container.lightmaps = false;
}

std::vector<SkinBone> bonesOf(const ImportedMesh& imported) {
    std::vector<SkinBone> bones;
    for (const ImportedBone& bone : imported.bones) {
        // The combined matrix is left null here.
        SkinBone skinBone{bone.name, bone.offset, nullptr, {}};
        for (const auto& [vertex, weight] : bone.weights) {
            // Zero-weight entries are dropped, so a bone's vertex list names only vertices it
            // actually moves.
            if (weight > 0.0f) skinBone.vertices.push_back(vertex);
        }
        bones.push_back(std::move(skinBone));
    }
    return bones;
}

// Indexed palette skinning; false, logged, when the weights do not fit the mesh.
bool generateSkinnedMesh(Content& content, const ImportedMesh& imported, const std::vector<SurfaceFrame>& frames,
                         ModelMeshContainer& container) {
    auto geometry = buildSkinnedGeometry(imported, frames);
    if (!geometry) {
        content.log("Could Not Convert to Indexed Mesh");
        return false;
    }
    container.geometry = std::move(*geometry);
    container.bones = bonesOf(imported);
    return true;
}

bool generateBumpMesh(Content& content, ModelMeshContainer& container) {
    // Without a device no mesh is attempted, and container.mesh stays null.
    if (!GraphicsDevice::instance().device()) return false;
    std::string error;
    container.mesh = ModelMesh::create(container.geometry, error);
    if (!container.mesh) content.reportDetail(error);
    return container.mesh != nullptr;
}

}  // namespace

std::string lightmapNameFor(const std::string& textureName) {
    const std::size_t dot = textureName.find_last_of('.');
    const std::size_t folder = textureName.find_last_of("/\\");
    // A dot only counts if it comes after the last folder separator: "wall.png" gives
    // "wall_lightmap.bmp", but "a.b/wall" gives "a.b/wall_lightmap.bmp".
    const bool hasExtension = dot != std::string::npos && (folder == std::string::npos || dot > folder);
    return (hasExtension ? textureName.substr(0, dot) : textureName) + "_lightmap.bmp";
}

std::unique_ptr<ModelMeshContainer> buildMeshContainer(Content& content, const ImportedMesh& imported) {
    auto container = std::make_unique<ModelMeshContainer>();
    container->name = imported.name;
    container->bindPositions = imported.positions;
    loadMaterials(content, imported, *container);

    const auto frames = computeSurfaceFrames(imported.positions, imported.uvs, imported.faces);
    // The && short-circuit means skinning is only tried when the mesh has bones; a failed attempt
    // leaves geometry and bones untouched.
    const bool skinned = !imported.bones.empty() && generateSkinnedMesh(content, imported, frames, *container);
    if (!imported.bones.empty() && !skinned) content.log("Failed To Generate Skinned Mesh.");
    if (!skinned) container->geometry = buildStaticGeometry(imported, frames);

    if (!generateBumpMesh(content, *container)) {
        content.log("Failed To Generate Bump Mesh .", container->name);
    }
    return container;
}
