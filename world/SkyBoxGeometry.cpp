#include "world/SkyBoxGeometry.h"

#include "math/Vector.h"

namespace sky {

namespace {

// Per face: the corner at texture (0, 0), then the directions in which u and v grow.
struct FaceFrame {
    math::Vec3 origin, uAxis, vAxis;
};

constexpr FaceFrame kFaces[6] = {
    {{1, 1, 1}, {0, 0, -1}, {0, -1, 0}},    // +X
    {{-1, 1, -1}, {0, 0, 1}, {0, -1, 0}},   // -X
    {{-1, 1, -1}, {1, 0, 0}, {0, 0, 1}},    // +Y
    {{-1, -1, 1}, {1, 0, 0}, {0, 0, -1}},   // -Y
    {{-1, 1, 1}, {1, 0, 0}, {0, -1, 0}},    // +Z
    {{1, 1, -1}, {-1, 0, 0}, {0, -1, 0}},   // -Z
};

}  // namespace

std::array<BoxVertex, 24> boxVertices() {
    constexpr float kCorners[kVerticesPerFace][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::array<BoxVertex, 24> vertices{};
    for (int face = 0; face < 6; ++face) {
        const FaceFrame& frame = kFaces[face];
        for (int corner = 0; corner < kVerticesPerFace; ++corner) {
            const float u = kCorners[corner][0], v = kCorners[corner][1];
            // The axes span the whole side of 2 units.
            const math::Vec3 p = frame.origin + frame.uAxis * (2.0f * u) + frame.vAxis * (2.0f * v);
            vertices[face * kVerticesPerFace + corner] = {p.x, p.y, p.z, u, v};
        }
    }
    return vertices;
}

}  // namespace sky
