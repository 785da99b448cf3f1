#pragma once

#include <array>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

// The text form of X model files: frames with their transforms, meshes with materials, texture
// coordinates and skin weights, and animation sets of keyed frames. Matrices are written row by row,
// with the translation in the last row.

namespace content {

using XMatrix = std::array<float, 16>;
using XVector = std::array<float, 3>;
// w, x, y, z: the order the file stores a rotation key in.
using XRotation = std::array<float, 4>;

XMatrix xIdentity();
XMatrix xTranslation(float x, float y, float z);

// One bone's influence: the frame named, the vertices it weighs, and mesh space to the frame's space.
struct XSkinWeights {
    std::string frame;
    std::vector<int> vertices;
    std::vector<float> weights;
    XMatrix offset = xIdentity();
};

struct XMesh {
    std::string name;  // empty: written without a name
    std::vector<XVector> positions;
    std::vector<std::array<float, 2>> uvs;  // none, or one per position
    std::vector<std::array<int, 3>> faces;
    std::vector<int> faceMaterials;         // none (all material 0), or one per face
    std::vector<std::string> materialTextures;  // per material; empty: a material without texture
    std::vector<XSkinWeights> skin;
};

struct XFrame {
    std::string name;  // empty: written without a name
    XMatrix transform = xIdentity();
    std::optional<XMesh> mesh;
    std::vector<XFrame> children;
};

template <class T>
struct XKey {
    int tick = 0;
    T value{};
};

struct XAnimation {
    std::string frame;
    std::vector<XKey<XRotation>> rotations;
    std::vector<XKey<XVector>> scales;
    std::vector<XKey<XVector>> positions;
};

struct XAnimationSet {
    std::string name;
    std::vector<XAnimation> animations;
};

struct XFile {
    std::optional<int> ticksPerSecond;  // none: readers count 4800 ticks per second
    std::vector<XFrame> frames;
    std::vector<XAnimationSet> animationSets;
};

std::string xFileText(const XFile& file);
// Writes xFileText(file) byte for byte; false when the file cannot be written.
bool writeXFile(const XFile& file, const std::filesystem::path& path);

} // namespace content
