#pragma once

#include <memory>
#include <string>
#include <vector>

#include "math/Matrix.h"
#include "math/Vector.h"
#include "models/MeshGeometry.h"
#include "models/ModelMesh.h"

// A material's textures as indices into the level's texture list; -1 for none.
struct ModelMaterial {
    int texture = -1;
    int lightmap = -1;
};

// A bone of a skinned mesh: the frame that moves it and the vertices it weighs.
struct SkinBone {
    std::string name;
    math::Matrix offset = math::matrixIdentity();  // mesh space to the bone's frame in the bind pose
    const math::Matrix* combined = nullptr;        // the frame's combined matrix; null when no frame has the name
    std::vector<int> vertices;                     // into bindPositions, with nonzero weight
};

struct ModelMeshContainer {
    std::string name;
    std::vector<ModelMaterial> materials;
    bool lightmaps = true;  // cleared when any material has no lightmap
    std::vector<math::Vec3> bindPositions;  // the vertices as the file gives them
    MeshGeometry geometry;
    std::unique_ptr<ModelMesh> mesh;  // null when the mesh could not be made on the device
    std::vector<SkinBone> bones;      // empty when unskinned or when skinning failed
};

// One frame of the hierarchy: the first child and the next sibling, as the file nests them.
struct ModelFrame {
    ModelFrame() = default;
    // Unlinks the chains below one by one: a long sibling chain must not unwind as nested destructors.
    ~ModelFrame();
    ModelFrame(const ModelFrame&) = delete;
    ModelFrame& operator=(const ModelFrame&) = delete;

    std::string name;
    math::Matrix local = math::matrixIdentity();
    math::Matrix combined = math::matrixIdentity();   // local x parent's combined (the root's parent: world)
    math::Matrix bindLocal = math::matrixIdentity();  // local as loaded: the base of bone rotations
    std::unique_ptr<ModelMeshContainer> mesh;
    std::unique_ptr<ModelFrame> sibling;
    std::unique_ptr<ModelFrame> child;
};

// Frame, then its sibling chain, then its child chain: the order the hierarchy is walked in. Kept off
// the call stack, since a file may hold any number of sibling frames.
template <class Frame, class Visit>
void walkFrames(Frame* first, Visit&& visit) {
    std::vector<Frame*> pending;
    if (first) pending.push_back(first);
    while (!pending.empty()) {
        Frame* frame = pending.back();
        pending.pop_back();
        visit(*frame);
        if (frame->child) pending.push_back(frame->child.get());
        if (frame->sibling) pending.push_back(frame->sibling.get());
    }
}
