#pragma once

#include <vector>

#include "math/Matrix.h"
#include "math/Vector.h"
#include "models/BoneVolume.h"

// The bind-pose box and sphere around `points`, current values equal to them. An empty list leaves
// the volume unused.
BoneVolume boneVolumeAround(const std::vector<math::Vec3>& points);

// Moves the current box, sphere centre and corners to the bind-pose values carried by `transform`.
void placeBoneVolume(BoneVolume& volume, const math::Matrix& transform);

// The box corners in the order the volumes keep them.
std::array<math::Vec3, 8> boxCorners(math::Vec3 min, math::Vec3 max);
