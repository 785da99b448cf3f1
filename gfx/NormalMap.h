#pragma once
// Normal maps from height maps. Heights come from one channel of the source (alpha, luminance, red,
// green or blue, as the D3DX_CHANNEL_* values name them); the slope between the neighbours of each
// pixel, wrapping at the edges, scaled by the amplitude, tilts the normal. Normals point x to the
// right, y down the rows and z out of the surface, stored as (n + 1) / 2 in red, green and blue,
// with opaque alpha. A source without the channel's variation (an image without alpha) gives a
// flat map, (128, 128, 255).
#include "gfx/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

std::vector<std::uint32_t> computeNormalMap(const std::vector<std::uint32_t>& argb, int width, int height,
                                            unsigned channel, float amplitude);

// Fills level 0 of `destination` (A8R8G8B8 or X8R8G8B8, the size of `source`) and rebuilds its mips.
bool computeNormalMap(Texture& destination, const Texture& source, unsigned channel, float amplitude,
                      std::string& error);

} // namespace gfx
