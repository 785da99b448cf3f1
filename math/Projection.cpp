/*
 * Builds a left-handed perspective projection from field of view, aspect and depth range.
 */
#include "math/Projection.h"

#include <cmath>

namespace math {

Matrix matrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    const float xScale = yScale / aspect;
    // Depth (z - zNear) * depthScale is 0 at z = zNear and equals w = zFar at z = zFar.
    const float depthScale = zFar / (zFar - zNear);
    return {{{xScale, 0, 0, 0},
             {0, yScale, 0, 0},
             {0, 0, depthScale, 1},
             {0, 0, -zNear * depthScale, 0}}};
}

} // namespace math
