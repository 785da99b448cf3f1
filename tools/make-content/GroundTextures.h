#pragma once

#include "Image.h"

namespace content {

// Seamlessly tiling 256 x 256 RGB ground textures. Grass, rock and dirt carry luminance detail, which
// the terrain turns into normal maps; sand stays soft.
Image makeGrass();
Image makeRock();
Image makeDirt();
Image makeSand();

} // namespace content
