#pragma once

#include "Image.h"

namespace content {

// Rolling hills with a valley running along the rows through the middle, rising towards the edges of
// the reachable area: 960 x 960, one grey byte per texel, stretched over most of 0..255.
Image makeHeightmap();

} // namespace content
