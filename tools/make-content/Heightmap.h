#pragma once

#include "Image.h"

namespace content {

// Side of the height map in texels. The terrain reaches samples 0..896 of it; the rest only has to exist.
inline constexpr int heightmapSize = 960;
inline constexpr int heightmapReach = 896;

// Column of the valley floor's centre line at a row of the height map.
double valleyCentre(int row);

// Rolling hills with a valley running along the rows through the middle, rising towards the edges of
// the reachable area: 960 x 960, one grey byte per texel, stretched over most of 0..255.
Image makeHeightmap();

} // namespace content
