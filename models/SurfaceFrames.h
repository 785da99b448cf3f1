#pragma once

#include <array>
#include <vector>

#include "math/Vector.h"
#include "models/MeshGeometry.h"

// Normals from the faces around each vertex (weighted by face area), and tangents along increasing u
// of texture coordinate set 0, made perpendicular to the normal. Vertices are not welded: a vertex
// that the file splits (a texture seam) keeps a normal of its own on each side.
std::vector<SurfaceFrame> computeSurfaceFrames(const std::vector<math::Vec3>& positions,
                                               const std::vector<math::Vec2>& uvs,
                                               const std::vector<std::array<int, 3>>& faces);
