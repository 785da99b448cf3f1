#include "math/Vector.h"

#include <cfloat>
#include <cmath>

namespace math {

namespace {

float largestMagnitude(Vec2 a) { return std::fmax(std::fabs(a.x), std::fabs(a.y)); }
float largestMagnitude(Vec3 a) { return std::fmax(largestMagnitude(Vec2{a.x, a.y}), std::fabs(a.z)); }
float largestMagnitude(Vec4 a) { return std::fmax(largestMagnitude(Vec3{a.x, a.y, a.z}), std::fabs(a.w)); }

// The squared length leaves float range for components beyond about 1e19 or below about 1e-19;
// such vectors are first scaled by their largest component so they still get a true length and
// direction.
bool squareFitsFloat(float lenSq) { return lenSq >= FLT_MIN && lenSq <= FLT_MAX; }

template <class V> float lengthOf(V a) {
    const float lenSq = lengthSq(a);
    if (squareFitsFloat(lenSq)) return std::sqrt(lenSq);
    const float scale = largestMagnitude(a);
    if (scale == 0.0f || std::isinf(scale)) return scale;
    return scale * std::sqrt(lengthSq(a / scale));
}

template <class V> V scaledToUnit(V a) {
    const float lenSq = lengthSq(a);
    if (squareFitsFloat(lenSq)) return a / std::sqrt(lenSq);
    const V reduced = a / largestMagnitude(a);
    // The largest reduced component is +-1, so anything else means zero, infinite or NaN input.
    const float reducedSq = lengthSq(reduced);
    return reducedSq >= 1.0f ? reduced / std::sqrt(reducedSq) : V{};
}

} // namespace

float length(Vec2 a) { return lengthOf(a); }
float length(Vec3 a) { return lengthOf(a); }
float length(Vec4 a) { return lengthOf(a); }

Vec2 normalize(Vec2 a) { return scaledToUnit(a); }
Vec3 normalize(Vec3 a) { return scaledToUnit(a); }
Vec4 normalize(Vec4 a) { return scaledToUnit(a); }

} // namespace math
