/*
 * Loads a static model into a MaterialSet. It imports the mesh, builds collision triangles from a
 * companion file or from the mesh itself, measures the bounds, swaps in a tangent-space copy when
 * one can be made, loads each material's texture and lightmap, and generates detail levels.
 * loadStaticModel runs these steps in that order, each using the mesh the earlier ones left. Only
 * a failed import or mesh creation makes the load fail.
 */
#include "world/MaterialSet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/Content.h"
#include "core/TextureList.h"
#include "platform/Paths.h"
#include "world/StaticModelImport.h"

namespace {

// The companion exactly as named, or a case-insensitive match beside the model.
std::ifstream openCompanion(const std::string& path) {
    const std::filesystem::path file(path);
    // A bare file name gets an empty folder string, so the match is looked for under its name
    // alone.
    const std::string folder = file.has_parent_path() ? file.parent_path().string() + "/" : std::string();
    return std::ifstream(platform::resolveCaseInsensitive(folder, file.filename().string()));
}

// Nine numbers per triangle until the file ends or stops being numbers; a partial triangle at the
// end is dropped. An empty companion makes a model nothing collides with.
void readCompanionTriangles(std::ifstream& in, TriangleCollisionModel& model) {
    float v[9];
    while (in >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5] >> v[6] >> v[7] >> v[8]) {
        model.addTriangle({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]});
    }
}

void addMeshTriangles(const gfx::MeshGeometry& geometry, TriangleCollisionModel& model) {
    for (std::size_t f = 0; f < geometry.faceCount(); ++f) {
        // The indices come in threes, one triangle per face.
        const std::uint32_t* face = geometry.indices.data() + f * 3;
        model.addTriangle(geometry.position(face[0]), geometry.position(face[1]), geometry.position(face[2]));
    }
}

}  // namespace

std::string collisionCompanionPath(const std::string& modelPath) {
    if (modelPath.empty()) return "col";
    // Only the last character of the path is replaced: "tree.x" becomes "tree.col".
    return modelPath.substr(0, modelPath.size() - 1) + "col";
}

std::string lightmapName(const std::string& textureName) {
    const std::size_t slash = textureName.find_last_of("/\\");
    const std::size_t dot = textureName.find_last_of('.');
    // A dot counts only after the last slash: "trees/bark.dds" gives "trees/bark_lightmap.bmp",
    // while "a.b/bark" has no extension and gives "a.b/bark_lightmap.bmp".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? textureName.substr(0, dot) : textureName) + "_lightmap.bmp";
}

bool MaterialSet::loadStaticModel(Content& content, const std::string& path) {
    std::string error;
    std::optional<StaticModelData> data = importStaticModel(path, error);
    if (data) mesh_ = gfx::Mesh::create(std::move(data->geometry), error);
    if (!mesh_) {
        content.reportDetail(path + ": " + error);
        return false;
    }
    // Collision and bounds are taken from the imported geometry, before the tangent-space copy
    // replaces the mesh.
    loadCollision(path, mesh_->geometry());
    computeBounds(mesh_->geometry());
    makeTangentSpace(content, path);
    loadMaterials(content, data->materialTextures);
    // A model without detail levels still loads; setLevelOfDetail then leaves it at full detail.
    progressive_ = mesh_->generateDetailLevels(error);
    if (!progressive_) content.reportDetail(path + ": no detail levels: " + error);
    return true;
}

void MaterialSet::loadCollision(const std::string& modelPath, const gfx::MeshGeometry& geometry) {
    if (std::ifstream companion = openCompanion(collisionCompanionPath(modelPath))) {
        readCompanionTriangles(companion, collision_);
    } else {
        addMeshTriangles(geometry, collision_);
    }
    // finalize runs on both paths, also when the companion held no triangles.
    collision_.finalize();
}

// The sphere is centred on the mean of the vertices and reaches the farthest one.
void MaterialSet::computeBounds(const gfx::MeshGeometry& geometry) {
    const std::size_t count = geometry.vertexCount();
    math::Vec3 low = geometry.position(0), high = low, sum;
    for (std::size_t v = 0; v < count; ++v) {
        const math::Vec3 p = geometry.position(v);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        sum += p;
    }
    const math::Vec3 centre = sum / static_cast<float>(count);
    float radiusSquared = 0.0f;
    for (std::size_t v = 0; v < count; ++v) radiusSquared = std::max(radiusSquared, math::lengthSq(geometry.position(v) - centre));
    bounds_ = BoundsRecord::fromBox(low, high, centre, std::sqrt(radiusSquared));
    largestCoordinate_ = 0.0f;
    // The largest absolute coordinate among the box's bounds: a box from (-3, 0, -2) to (4, 10, 1)
    // gives 10.
    for (const float c : {low.x, low.y, low.z, high.x, high.y, high.z}) largestCoordinate_ = std::max(largestCoordinate_, std::fabs(c));
}

// Without the tangent layout the model still draws, only without its bumps.
void MaterialSet::makeTangentSpace(Content& content, const std::string& path) {
    std::string error;
    std::unique_ptr<gfx::Mesh> bumped = mesh_->cloneTangentSpace(error);
    if (!bumped) {
        content.log("Could Not Bump Map :", path);
        content.reportDetail(error);
        return;
    }
    mesh_ = std::move(bumped);
}

void MaterialSet::loadMaterials(Content& content, const std::vector<std::string>& textureNames) {
    // Every material gets a slot, including those without a texture name, so slot m always matches
    // subset m.
    materials_.assign(textureNames.size(), MaterialTextures{});
    lightmaps_ = false;
    TextureList* textures = content.textureList();
    if (!textures) return;
    for (std::size_t m = 0; m < textureNames.size(); ++m) {
        if (textureNames[m].empty()) continue;
        MaterialTextures& material = materials_[m];
        material.texture = textures->load(content, textureNames[m]);
        material.textureCopy = material.texture;
        material.lightmap = textures->load(content, lightmapName(textureNames[m]));
        lightmaps_ = material.lightmap != -1;
    }
}

void MaterialSet::setLevelOfDetail(float fraction) {
    if (progressive_) mesh_->setLevelOfDetail(fraction);
}

bool MaterialSet::drawSubset(gfx::Device& device, int subset) const {
    // False for a negative subset or a mesh not yet loaded, without touching the device.
    return mesh_ && subset >= 0 && mesh_->drawSubset(device, static_cast<unsigned>(subset));
}
