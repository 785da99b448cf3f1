#pragma once

#include "Image.h"
#include "XFileText.h"

#include <filesystem>
#include <ostream>

namespace content {

// The loose things of the demo that the player can knock about, each centred on its origin so the
// simulation's box sits on the drawn shape: a plank crate of 6 units a side and an eight-staved
// barrel 5 units across and 7 tall.
XFile makeCrate();
XFile makeBarrel();

// 64 x 64 RGB planks with dark seams and a lighter frame round the edge.
Image makeCrateTexture();
// 64 x 64 RGB staves with two iron hoops across them.
Image makeBarrelTexture();

// Writes models/crate.x and models/barrel.x under gameDir, and their lightmaps (BMP files under
// "textures"); the colour textures are part of the image set. Reports a failure on `errors` and
// returns false.
bool writePhysicsProps(const std::filesystem::path& gameDir, std::ostream& errors);

} // namespace content
