#pragma once

#include <array>
#include <span>

#include "math/Matrix.h"
#include "math/Plane.h"
#include "math/Vector.h"

// The view planes of a frame and the sphere and box tests the culling and collision code shares.
// Plane distances are positive inside. There is no near plane: what lies between the eye and the
// near distance is not culled, which errs towards drawing.

enum FrustumPlane { kRightPlane, kLeftPlane, kTopPlane, kBottomPlane, kFarPlane, kFrustumPlaneCount };

using FrustumPlanes = std::array<math::Plane, kFrustumPlaneCount>;

// The planes of a combined view-projection matrix, each with a unit normal pointing inwards.
FrustumPlanes frustumPlanesFrom(const math::Matrix& viewProjection);

// False only when all eight corners of the box lie behind one plane, so a box straddling a plane
// is inside.
bool boxInFrustum(const FrustumPlanes& planes, math::Vec3 boxMin, math::Vec3 boxMax);

// False when the centre lies more than `radius` behind any plane.
bool sphereInFrustum(const FrustumPlanes& planes, math::Vec3 centre, float radius);

// Touching spheres overlap.
bool spheresOverlap(math::Vec3 centreA, float radiusA, math::Vec3 centreB, float radiusB);

// The eight corners of a (possibly transformed) box in the order (lo,lo,lo), (lo,lo,hi), (hi,lo,lo),
// (hi,lo,hi), (lo,hi,lo), (lo,hi,hi), (hi,hi,lo), (hi,hi,hi) of its local x, y, z: the order actors,
// models and world segments keep them in.
using BoxCorners = std::span<const math::Vec3, 8>;

// False when the centre lies more than `radius` outside any face plane of the box. Near an edge or
// a corner the test is generous: the sphere may only touch the planes' extension.
bool sphereHitsBox(math::Vec3 centre, float radius, const BoxCorners& corners);
