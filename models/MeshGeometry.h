#pragma once

#include <cstdint>
#include <vector>

#include "math/Vector.h"

// A drawable mesh on the CPU side: tangent-space vertices, 32-bit indices and the subsets drawn one by
// one. Unskinned meshes leave the blend fields unused.
struct MeshVertex {
    math::Vec3 position;
    math::Vec3 normal;
    math::Vec2 uv;
    math::Vec3 tangent;
    // The fourth weight is what the first three leave of 1; the shaders take it so.
    float blendWeights[3] = {0.0f, 0.0f, 0.0f};
    std::uint8_t blendIndices[4] = {0, 0, 0, 0};  // palette slots
};

// One draw: faces of one material; when skinned, only as many bones as one palette holds. Indices
// count from the subset's first vertex.
struct MeshSubset {
    int attribute = 0;
    int vertexStart = 0;
    int vertexCount = 0;
    int indexStart = 0;
    int faceCount = 0;
    std::vector<int> boneIds;  // palette slot -> bone, -1 for an empty slot; empty when unskinned
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshSubset> subsets;
    bool skinned = false;
    int paletteSize = 0;
    int maxFaceInfluences = 0;
};

// The normal and tangent of each vertex of a triangle list.
struct SurfaceFrame {
    math::Vec3 normal;
    math::Vec3 tangent;
};
