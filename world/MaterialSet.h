#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/Mesh.h"
#include "math/Matrix.h"
#include "world/BoundsRecord.h"
#include "world/TriangleCollisionModel.h"

class Content;

namespace gfx {
class Device;
}

// The textures of one material: texture-list indices, -1 for none.
struct MaterialTextures {
    int texture = -1;
    int textureCopy = -1;  // the same index, kept where drawers look for the second texture list
    int lightmap = -1;
};

// A static model as world objects, trees, physics objects and weapons draw it: one optimised
// tangent-space mesh with a subset per material, the materials' textures and lightmaps, its bounds,
// a triangle model for collision queries and, when they could be built, simplified detail levels.
class MaterialSet {
public:
    // Loads the X file at `path` (built by the caller) with every frame's meshes flattened into one
    // mesh. False when the file cannot be read or holds no drawable mesh. The collision model comes
    // from the companion file when it opens, else from the mesh's own triangles.
    bool loadStaticModel(Content& content, const std::string& path);

    int materialCount() const { return static_cast<int>(materials_.size()); }
    const std::vector<MaterialTextures>& materials() const { return materials_; }
    // Whether the last material with a texture found its lightmap.
    bool hasLightmaps() const { return lightmaps_; }
    bool isProgressive() const { return progressive_; }

    // Local box, sphere and corners (the world points are the placements' business).
    const BoundsRecord& bounds() const { return bounds_; }
    // The largest absolute coordinate of the box.
    float largestCoordinate() const { return largestCoordinate_; }

    gfx::Mesh* mesh() const { return mesh_.get(); }
    // int(maximum faces x fraction) faces from now on; nothing for a model without detail levels.
    void setLevelOfDetail(float fraction);
    bool drawSubset(gfx::Device& device, int subset) const;

    // Collision queries: place the model, then ask about a sphere in the world.
    void setTransform(const math::Matrix& world) { collision_.setTransform(world); }
    bool sphereCollision(math::Vec3 centre, float radius) const { return collision_.sphereCollision(centre, radius); }
    const TriangleCollisionModel& collisionModel() const { return collision_; }

private:
    void loadCollision(const std::string& modelPath, const gfx::MeshGeometry& geometry);
    void computeBounds(const gfx::MeshGeometry& geometry);
    void makeTangentSpace(Content& content, const std::string& path);
    void loadMaterials(Content& content, const std::vector<std::string>& textureNames);

    std::vector<MaterialTextures> materials_;
    bool lightmaps_ = false;
    bool progressive_ = false;
    TriangleCollisionModel collision_;
    BoundsRecord bounds_;
    float largestCoordinate_ = 0.0f;
    std::unique_ptr<gfx::Mesh> mesh_;
};

// The collision companion of a model file: its name with the last character replaced by "col"
// (rock.x gives rock.col).
std::string collisionCompanionPath(const std::string& modelPath);

// The lightmap that goes with a texture: its name without the extension, then "_lightmap.bmp".
std::string lightmapName(const std::string& textureName);
