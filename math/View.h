#pragma once

#include "math/Matrix.h"

namespace math {

// Left-handed view matrix: the eye at `eye` looking at `at`, with +z ahead, +x to the right and +y
// as close to `up` as the view direction allows. The rows hold the camera axes as columns and the
// fourth row moves the eye to the origin. An eye on the target, or an up parallel to the view
// direction, defines no frame: the missing axes come back as zero (a singular matrix) rather than NaNs.
Matrix matrixLookAtLH(Vec3 eye, Vec3 at, Vec3 up);

} // namespace math
