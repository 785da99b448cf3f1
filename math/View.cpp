/*
 * Builds a left-handed view matrix from an eye, a target and an up hint.
 */
#include "math/View.h"

namespace math {

Matrix matrixLookAtLH(Vec3 eye, Vec3 at, Vec3 up) {
    const Vec3 zAxis = normalize(at - eye);
    const Vec3 xAxis = normalize(cross(up, zAxis));
    // zAxis and xAxis are unit and perpendicular, so their cross product needs no normalising.
    const Vec3 yAxis = cross(zAxis, xAxis);
    return {{{xAxis.x, yAxis.x, zAxis.x, 0},
             {xAxis.y, yAxis.y, zAxis.y, 0},
             {xAxis.z, yAxis.z, zAxis.z, 0},
             {-dot(xAxis, eye), -dot(yAxis, eye), -dot(zAxis, eye), 1}}};
}

} // namespace math
