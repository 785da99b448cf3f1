#pragma once

#include <memory>

#include "math/Matrix.h"
#include "math/Vector.h"

class btTriangleMesh;
class btBvhTriangleMeshShape;

// A triangle soup in model space that answers whether a sphere in the world touches it once placed
// by a transform. Triangles are added, then the model is finalised, which builds a bounding-volume
// tree so that a query only looks at the triangles near the sphere.
class TriangleCollisionModel {
public:
    TriangleCollisionModel();
    ~TriangleCollisionModel();
    TriangleCollisionModel(const TriangleCollisionModel&) = delete;
    TriangleCollisionModel& operator=(const TriangleCollisionModel&) = delete;

    // Ignored after finalise.
    void addTriangle(math::Vec3 a, math::Vec3 b, math::Vec3 c);
    // A model finalised with no triangles touches nothing.
    void finalize();
    int triangleCount() const { return triangleCount_; }

    // Model space to world space for the queries that follow; a singular matrix makes every query
    // answer false, since no world point maps back into the model.
    void setTransform(const math::Matrix& world);
    // True when some triangle has a point within `radius` of `centre` (world space). Touching counts.
    bool sphereCollision(math::Vec3 centre, float radius) const;

private:
    std::unique_ptr<btTriangleMesh> triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> tree_;
    int triangleCount_ = 0;
    math::Matrix world_ = math::matrixIdentity();
    math::Matrix inverseWorld_ = math::matrixIdentity();
    bool placed_ = true;
};

// The point of triangle (a, b, c) nearest to `p`.
math::Vec3 closestPointOnTriangle(math::Vec3 p, math::Vec3 a, math::Vec3 b, math::Vec3 c);
