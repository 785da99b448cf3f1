#pragma once

#include "math/Matrix.h"

// Left-handed projections onto Direct3D clip space: x and y in -w..w, depth z in 0..w (0 at the near
// plane, w at the far plane).

namespace math {

// fovY: vertical field of view in radians; aspect: width / height.
Matrix matrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);

// A view volume of width x height centred on the view axis.
constexpr Matrix matrixOrthoLH(float width, float height, float zNear, float zFar) {
    return {{{2.0f / width, 0, 0, 0},
             {0, 2.0f / height, 0, 0},
             {0, 0, 1.0f / (zFar - zNear), 0},
             {0, 0, zNear / (zNear - zFar), 1}}};
}

// A view volume spanning left..right and bottom..top in view space.
constexpr Matrix matrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear,
                                        float zFar) {
    return {{{2.0f / (right - left), 0, 0, 0},
             {0, 2.0f / (top - bottom), 0, 0},
             {0, 0, 1.0f / (zFar - zNear), 0},
             {(left + right) / (left - right), (top + bottom) / (bottom - top), zNear / (zNear - zFar), 1}}};
}

} // namespace math
