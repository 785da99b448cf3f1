/*
 * Sums each face's unnormalized normal and UV tangent into its three vertices, then normalizes
 * each sum. Because the cross product's length is twice the face's area, larger faces weigh more.
 * Each tangent is then made perpendicular to its normal.
 */
#include "models/SurfaceFrames.h"

#include <cmath>

namespace {

// Any unit vector perpendicular to `normal`, for vertices whose texture gives no direction.
math::Vec3 anyPerpendicular(math::Vec3 normal) {
    // The chosen axis is never close to parallel with the normal, so the cross product stays well
    // away from zero length.
    const math::Vec3 axis = std::fabs(normal.x) < 0.9f ? math::Vec3{1.0f, 0.0f, 0.0f} : math::Vec3{0.0f, 1.0f, 0.0f};
    return math::normalize(math::cross(axis, normal));
}

math::Vec3 tangentOf(math::Vec3 normal, math::Vec3 direction) {
    // Removes the tangent's component along the normal.
    const math::Vec3 along = direction - normal * math::dot(normal, direction);
    return math::lengthSq(along) > 1e-12f ? math::normalize(along) : anyPerpendicular(normal);
}

}  // namespace

std::vector<SurfaceFrame> computeSurfaceFrames(const std::vector<math::Vec3>& positions,
                                               const std::vector<math::Vec2>& uvs,
                                               const std::vector<std::array<int, 3>>& faces) {
    std::vector<SurfaceFrame> frames(positions.size());
    for (const auto& face : faces) {
        const math::Vec3 p0 = positions[face[0]];
        const math::Vec3 edge1 = positions[face[1]] - p0;
        const math::Vec3 edge2 = positions[face[2]] - p0;
        // Clockwise faces are the front faces: this cross product points out of them.
        const math::Vec3 normal = math::cross(edge1, edge2);

        const math::Vec2 t0 = uvs[face[0]];
        const math::Vec2 du1 = uvs[face[1]] - t0;
        const math::Vec2 du2 = uvs[face[2]] - t0;
        const float det = du1.x * du2.y - du2.x * du1.y;
        // When det is zero (degenerate texture coordinates), the face adds nothing to the tangent
        // sums.
        const math::Vec3 tangent = det != 0.0f ? (edge1 * du2.y - edge2 * du1.y) / det : math::Vec3{};
        for (const int v : face) {
            frames[v].normal += normal;
            frames[v].tangent += tangent;
        }
    }
    for (SurfaceFrame& frame : frames) {
        // A vertex used by no face, or only by zero-area faces, gets the normal (0,1,0).
        frame.normal = math::lengthSq(frame.normal) > 0.0f ? math::normalize(frame.normal) : math::Vec3{0.0f, 1.0f, 0.0f};
        frame.tangent = tangentOf(frame.normal, frame.tangent);
    }
    return frames;
}
