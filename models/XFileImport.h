#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "math/Matrix.h"
#include "math/Vector.h"
#include "models/AnimationController.h"

// An X file as the model loader needs it, in the engine's own conventions (row-vector matrices,
// left-handed, times in seconds). Only this boundary knows the importing library.

struct ImportedBone {
    std::string name;
    math::Matrix offset = math::matrixIdentity();
    std::vector<std::pair<int, float>> weights;  // (vertex, weight)
};

struct ImportedMesh {
    std::string name;
    std::vector<math::Vec3> positions;
    std::vector<math::Vec3> normals;  // one per position; zero when the file gives none
    std::vector<math::Vec2> uvs;      // one per position; zero when the file gives none
    std::vector<std::array<int, 3>> faces;
    std::vector<int> faceMaterials;          // per face, into textureNames
    std::vector<std::string> textureNames;   // per material; empty for a material without texture
    std::vector<unsigned> fileMaterials;     // per material: its number among the file's materials
    std::vector<ImportedBone> bones;
};

struct ImportedFrame {
    std::string name;  // read for animation, never empty: unnamed frames are numbered
    math::Matrix local = math::matrixIdentity();
    std::optional<ImportedMesh> mesh;
    std::vector<ImportedFrame> children;
};

struct ImportedScene {
    std::vector<ImportedFrame> roots;  // the top-level frames in file order
    std::vector<std::shared_ptr<const AnimationSet>> animations;
    std::vector<std::string> fileTextures;  // the texture of each of the file's materials, in file order
};

// What the model is read for, which decides how the corners of its faces become vertices.
enum class XFileUse {
    // Corners equal in place, texture coordinates and bone weights become one vertex across all the
    // pieces of a frame's mesh; frames and meshes are named and animation sets read.
    Animated,
    // Corners equal in every component become one vertex within each piece, as the library joins
    // them, and every corner it keeps stays a vertex; frames go unnamed (the running numbers of
    // unnamed frames are not spent) and animation sets are not read.
    Flattened,
};

// Nothing, with the library's words in `error`, when the file cannot be read.
std::optional<ImportedScene> importXFile(const std::string& path, std::string& error, XFileUse use = XFileUse::Animated);

// The running numbers of unnamed frames and meshes, shared by every load since start-up.
std::string nextUnnamedFrameName();
std::string nextUnnamedMeshName();
