#pragma once

#include "Image.h"

namespace content {

// Cube faces in the Direct3D cube-map convention (left-handed, +Y up, +Z forward).
// Files: sky_right = +X, sky_left = -X, sky_top = +Y, sky_bottom = -Y, sky_front = +Z, sky_back = -Z.
// Seen from inside the cube, an image's columns run towards -Z on +X, +Z on -X, -X on -Z and +X on
// the other three faces; its rows run downwards (-Y) on the four side faces, towards +Z on the top
// face and towards -Z on the bottom face.
enum class CubeFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

// One 256 x 256 RGB face of a pale-horizon, deep-zenith sky with soft clouds. Each texel is shaded from
// its direction alone, so the six faces meet without seams.
Image makeSkyFace(CubeFace face);

} // namespace content
