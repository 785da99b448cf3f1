#pragma once

#include <numbers>

namespace math {

// Data files and script arguments give angles in degrees; everything past them works in radians.
inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

}  // namespace math
