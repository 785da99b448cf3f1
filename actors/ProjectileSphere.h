#pragma once

#include "gfx/MeshGeometry.h"

// A sphere around the origin as one subset of positions and outward normals: a vertex at each pole
// and `stacks` - 1 rings of `slices` vertices between them, faces wound clockwise seen from outside.
gfx::MeshGeometry sphereGeometry(float radius, int slices, int stacks);
