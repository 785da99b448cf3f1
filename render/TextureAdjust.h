#pragma once

#include "math/Matrix.h"

// Maps light clip space to the texture coordinates of a square shadow target of `size` texels:
// x and y from -1..1 to 0..1 with y flipped, shifted half a texel so lookups hit texel centres.
// The depth column stays zero.
math::Matrix textureAdjustMatrix(int size);
