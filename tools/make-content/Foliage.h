#pragma once

#include "Image.h"
#include "XFileText.h"

#include <filesystem>
#include <ostream>

namespace content {

// The demo's trees as the forests draw them: material 0 is the bark, material 1 the leaves, whose
// cut-outs the tree shader tests against. The near tree has a six-sided trunk under three crossed
// leaf cards, the far one a four-sided trunk under two; both stand 26 units tall on their origin.
XFile makeTree();
XFile makeFarTree();
// One water tile: 64 x 64 units around its origin, facing up, in 4 x 4 squares for the waves to bend.
XFile makeWaterTile();

// 64 x 128 RGB bark in vertical furrows.
Image makeBark();
// 128 x 128 RGBA leaf clusters; alpha below one half is the space between them.
Image makeLeaves();
// 64 x 64 RGBA tuft of grass blades standing on the bottom edge, for the camera-facing patches.
Image makeGrassTuft();
// 64 x 64 RGBA scattered short grass for the floor patches; the ground shows through the gaps.
Image makeFloorGrass();
// 128 x 128 RGB blue water with ripples around the middle value, which the water shader reads as
// both colour and wave normals.
Image makeWater();
// 128 x 128 RGB web of light caustics.
Image makeCaustics();

// Writes the tree and water models under gameDir/models, and their textures and the trees'
// lightmaps under gameDir/textures. Reports a failure on `errors` and returns false.
bool writeFoliage(const std::filesystem::path& gameDir, std::ostream& errors);

} // namespace content
