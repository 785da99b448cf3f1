#pragma once

#include <array>

// The sky box's 24 vertices: four per face on the cube with corners at +-1, in face order +X, -X,
// +Y, -Y, +Z, -Z, each face a two-triangle strip with texture coordinates (0, 0), (1, 0), (0, 1),
// (1, 1). Seen from inside, every face shows its image the way a cube texture lays it out: rows
// run down the side faces, towards +Z on the top and towards -Z on the bottom.
namespace sky {

struct BoxVertex {
    float x, y, z;
    float u, v;
};
static_assert(sizeof(BoxVertex) == 20);

constexpr unsigned kBoxFvf = 258;  // XYZ | TEX1
constexpr int kVerticesPerFace = 4;

std::array<BoxVertex, 24> boxVertices();

}  // namespace sky
