#include "world/TriangleCollisionModel.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <limits>

#include "math/Inverse.h"
#include "math/Transform.h"
#include "world/BoundsRecord.h"

namespace {

btVector3 toBullet(math::Vec3 v) { return {v.x, v.y, v.z}; }
math::Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Visits the candidate triangles the tree finds in the sphere's box (model space) and tests each
// exactly in world space, where the radius means what the caller meant even under a scaling placement.
class SphereQuery final : public btTriangleCallback {
public:
    SphereQuery(const math::Matrix& world, math::Vec3 centre, float radius)
        : world_(world), centre_(centre), radiusSquared_(radius * radius) {}

    void processTriangle(btVector3* triangle, int, int) override {
        if (hit) return;
        const math::Vec3 a = math::vec3TransformCoord(fromBullet(triangle[0]), world_);
        const math::Vec3 b = math::vec3TransformCoord(fromBullet(triangle[1]), world_);
        const math::Vec3 c = math::vec3TransformCoord(fromBullet(triangle[2]), world_);
        hit = math::lengthSq(closestPointOnTriangle(centre_, a, b, c) - centre_) <= radiusSquared_;
    }

    bool hit = false;

private:
    const math::Matrix& world_;
    math::Vec3 centre_;
    float radiusSquared_;
};

}  // namespace

TriangleCollisionModel::TriangleCollisionModel() : triangles_(std::make_unique<btTriangleMesh>()) {}

TriangleCollisionModel::~TriangleCollisionModel() = default;

void TriangleCollisionModel::addTriangle(math::Vec3 a, math::Vec3 b, math::Vec3 c) {
    if (tree_ || !triangles_) return;
    triangles_->addTriangle(toBullet(a), toBullet(b), toBullet(c));
    ++triangleCount_;
}

void TriangleCollisionModel::finalize() {
    if (tree_ || triangleCount_ == 0) return;  // the tree cannot be built over nothing
    tree_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
}

void TriangleCollisionModel::setTransform(const math::Matrix& world) {
    world_ = world;
    const std::optional<math::Matrix> inverse = math::matrixInverse(world);
    placed_ = inverse.has_value();
    if (placed_) inverseWorld_ = *inverse;
}

bool TriangleCollisionModel::sphereCollision(math::Vec3 centre, float radius) const {
    if (!tree_ || !placed_ || radius < 0.0f) return false;
    // The sphere's world box, carried back into the model as the box around its eight corners.
    const math::Vec3 extent{radius, radius, radius};
    btVector3 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    btVector3 high = -low;
    for (const math::Vec3& corner : BoundsRecord::cornersOf(centre - extent, centre + extent)) {
        const btVector3 local = toBullet(math::vec3TransformCoord(corner, inverseWorld_));
        low.setMin(local);
        high.setMax(local);
    }
    SphereQuery query(world_, centre, radius);
    tree_->processAllTriangles(&query, low, high);
    return query.hit;
}

// Region tests on the triangle's Voronoi regions: vertices, then edges, then the face.
math::Vec3 closestPointOnTriangle(math::Vec3 p, math::Vec3 a, math::Vec3 b, math::Vec3 c) {
    const math::Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = math::dot(ab, ap), d2 = math::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const math::Vec3 bp = p - b;
    const float d3 = math::dot(ab, bp), d4 = math::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const math::Vec3 cp = p - c;
    const float d5 = math::dot(ab, cp), d6 = math::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float denominator = va + vb + vc;
    if (denominator == 0.0f) return a;  // a degenerate triangle: its vertices already had their turn
    const float v = vb / denominator, w = vc / denominator;
    return a + ab * v + ac * w;
}
