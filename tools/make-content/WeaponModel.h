#pragma once

#include "Image.h"
#include "XFileText.h"

#include <filesystem>
#include <ostream>

namespace content {

// The demo's rifle, held in camera space: stock, barrel, grip and a scope along +z, about 1.3 units
// long, in the colour texture; the scope's rear lens is a subset of its own textured "SCOPE.bmp",
// where the engine shows the magnified screen centre.
XFile makeRifle();

// 64 x 64 RGBA gunmetal with machined grooves; alpha is the height the bump mapping reads.
Image makeRifleTexture();

// Writes models/rifle.x under gameDir; the texture is part of the image set. Reports a failure on
// `errors` and returns false.
bool writeRifle(const std::filesystem::path& gameDir, std::ostream& errors);

} // namespace content
