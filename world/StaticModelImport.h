#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gfx/MeshGeometry.h"

// What a static X model holds once its frames are flattened: every mesh of every frame carried by
// the frame's combined transform into one geometry (POSITION, NORMAL, TEXCOORD0), each face tagged
// with its material, and the texture file named by each material ("" for none).
struct StaticModelData {
    gfx::MeshGeometry geometry;
    std::vector<std::string> materialTextures;
};

// Reads an X file (text, binary or compressed). Nothing, with the reader's reason, when the file
// cannot be read or holds no triangle.
std::optional<StaticModelData> importStaticModel(const std::string& path, std::string& error);
