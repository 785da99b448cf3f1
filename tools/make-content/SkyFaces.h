#pragma once

#include "Image.h"

namespace content {

inline constexpr int skyFaceSize = 256;

// Cube faces in the Direct3D cube-map convention (left-handed, +Y up, +Z forward).
// Files: sky_right = +X, sky_left = -X, sky_top = +Y, sky_bottom = -Y, sky_front = +Z, sky_back = -Z.
enum class CubeFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

struct Direction {
    double x;
    double y;
    double z;
};

// The direction from the cube's centre through the centre of texel (column, row) of a face, with
// row 0 at the top of the face image.
Direction texelDirection(CubeFace face, int column, int row);

// One 256 x 256 RGB face of a pale-horizon, deep-zenith sky with soft clouds. Each texel is shaded from
// its direction alone, so the six faces meet without seams.
Image makeSkyFace(CubeFace face);

} // namespace content
