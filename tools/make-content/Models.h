#pragma once

#include "Image.h"

#include <filesystem>
#include <ostream>
#include <span>
#include <string>

namespace content {

// The demo's static scenery as text X files: a weathered boulder, and a stretch of crenellated stone
// wall with a collision companion that leaves its battlements out.
std::string makeRockModel();
std::string makeWallModel();
std::string makeWallCollision();

// 256 x 256 RGBA coursed stonework; alpha is the height the bump mapping reads (stones high, mortar low).
Image makeStoneWall();
// 128 x 128 grey grain around the middle value, the tiled detail every world object is multiplied by.
Image makeDetail();

// One generated text file of the demo game, under its "models" folder.
struct ModelFile {
    const char* name;
    std::string (*make)();
};

// Every model file, then every lightmap (BMP files under "textures"), in the order they are written.
std::span<const ModelFile> modelFiles();
std::span<const char* const> lightmapFiles();

// Writes the models into gameDir/models and their lightmaps into gameDir/textures. Reports the first
// failure on `errors` and returns false.
bool writeModels(const std::filesystem::path& gameDir, std::ostream& errors);

} // namespace content
