#pragma once

#include <optional>
#include <vector>

#include "models/MeshGeometry.h"
#include "models/XFileImport.h"

// The most bones one draw can carry: the shaders' palette size.
constexpr int kMaxPaletteSize = 64;
// Influences a vertex keeps; the strongest win and are scaled back to a sum of 1.
constexpr int kMaxVertexInfluences = 4;

// One subset per material that has faces, in material order, all vertices shared.
MeshGeometry buildStaticGeometry(const ImportedMesh& mesh, const std::vector<SurfaceFrame>& frames);

// Faces of each material gathered into attribute groups whose bones fit a palette of
// min(kMaxPaletteSize, bone count) slots; a vertex used by several groups is copied into each with
// that group's slots. Nothing when a bone weighs a vertex the mesh does not have.
std::optional<MeshGeometry> buildSkinnedGeometry(const ImportedMesh& mesh, const std::vector<SurfaceFrame>& frames);
