#pragma once
// Textures from image files: BMP, PNG, JPEG and TGA (ImageDecoder.h), and DDS (2D, cube, volume),
// each told by its content.
// A missing, corrupt or truncated file, or an image beyond the device's limits, gives null with
// the reason in `error`.
#include "gfx/Texture.h"

#include <memory>
#include <string>

namespace gfx {

// With a full mip chain built from the image unless the file (DDS) brings its own levels.
std::unique_ptr<Texture> loadTexture(const std::string& path, std::string& error);
std::unique_ptr<CubeTexture> loadCubeTexture(const std::string& path, std::string& error);
std::unique_ptr<VolumeTexture> loadVolumeTexture(const std::string& path, std::string& error);

} // namespace gfx
