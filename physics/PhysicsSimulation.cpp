#include "physics/PhysicsSimulation.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace {

btVector3 toBullet(math::Vec3 v) { return {v.x, v.y, v.z}; }
math::Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// A size read from a file may be negative or not a number; a box is as large as its edges are long.
btVector3 halfExtents(math::Vec3 size) {
    const auto half = [](float edge) { return std::isfinite(edge) ? std::fabs(edge) / 2.0f : 0.0f; };
    return {half(size.x), half(size.y), half(size.z)};
}

}  // namespace

// Each body has its own shape, and Bullet's bodies do not own their shapes or motion states.
struct PhysicsSimulation::Box {
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
};

PhysicsSimulation::PhysicsSimulation(math::Vec3 gravity)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(toBullet(gravity));
}

// The world still refers to its bodies, so they leave it before any of them is freed.
PhysicsSimulation::~PhysicsSimulation() {
    for (const std::unique_ptr<Box>& box : boxes_) world_->removeRigidBody(box->body.get());
    if (ground_) world_->removeRigidBody(ground_.get());
}

// Bullet centres a height field on the middle of its box, so the body stands there.
void PhysicsSimulation::addGround(std::vector<float> heights, int samplesPerSide, float spacing) {
    if (ground_ || samplesPerSide < 2 || heights.size() != static_cast<std::size_t>(samplesPerSide) * samplesPerSide) return;
    groundHeights_ = std::move(heights);
    const auto [lowest, highest] = std::minmax_element(groundHeights_.begin(), groundHeights_.end());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(samplesPerSide, samplesPerSide, groundHeights_.data(),
                                                             *lowest, *highest, 1, false);
    shape->setLocalScaling({spacing, 1.0f, spacing});
    const float middle = static_cast<float>(samplesPerSide - 1) * spacing / 2.0f;
    btTransform place;
    place.setIdentity();
    place.setOrigin({middle, (*lowest + *highest) / 2.0f, middle});
    groundShape_ = std::move(shape);
    ground_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, groundShape_.get()));
    ground_->setWorldTransform(place);
    world_->addRigidBody(ground_.get());
}

btRigidBody& PhysicsSimulation::addBody(math::Vec3 size, float mass, math::Vec3 position) {
    auto box = std::make_unique<Box>();
    box->shape = std::make_unique<btBoxShape>(halfExtents(size));
    btTransform start;
    start.setIdentity();
    start.setOrigin(toBullet(position));
    box->motion = std::make_unique<btDefaultMotionState>(start);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) box->shape->calculateLocalInertia(mass, inertia);
    const btRigidBody::btRigidBodyConstructionInfo info(mass, box->motion.get(), box->shape.get(), inertia);
    box->body = std::make_unique<btRigidBody>(info);
    world_->addRigidBody(box->body.get());
    boxes_.push_back(std::move(box));
    return *boxes_.back()->body;
}

int PhysicsSimulation::addRigidBox(math::Vec3 size, float mass, math::Vec3 position) {
    // Not above 0 also catches a mass that is not a number: such a box stays put.
    rigid_.push_back(&addBody(size, mass > 0.0f ? mass : 0.0f, position));
    return rigidCount() - 1;
}

// Kinematic boxes never sleep: a sleeping one would stop waking the objects it moves into.
int PhysicsSimulation::addKinematicBox(math::Vec3 size, math::Vec3 position) {
    btRigidBody& body = addBody(size, 0.0f, position);
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
    kinematic_.push_back(&body);
    return kinematicCount() - 1;
}

// Bullet reads a kinematic body's place from its motion state at every step and derives the body's
// velocity from the change, so what it moves into is pushed, not overlapped.
void PhysicsSimulation::moveKinematicBox(int body, math::Vec3 position) {
    btTransform place;
    place.setIdentity();
    place.setOrigin(toBullet(position));
    kinematic_[static_cast<std::size_t>(body)]->getMotionState()->setWorldTransform(place);
}

// The step derives the velocity from the body's last place to its motion state's: both the same, it
// is none.
void PhysicsSimulation::placeKinematicBox(int body, math::Vec3 position) {
    moveKinematicBox(body, position);
    btRigidBody& kinematic = *kinematic_[static_cast<std::size_t>(body)];
    btTransform place;
    kinematic.getMotionState()->getWorldTransform(place);
    kinematic.setWorldTransform(place);
    kinematic.setInterpolationWorldTransform(place);
}

// A fixed step of exactly `dt`: no sub-stepping and no interpolation.
void PhysicsSimulation::advance(float dt) { world_->stepSimulation(dt, 0); }

math::Matrix PhysicsSimulation::transform(int body) const {
    const btTransform& place = rigid_[static_cast<std::size_t>(body)]->getWorldTransform();
    const btMatrix3x3& basis = place.getBasis();
    math::Matrix world = math::matrixIdentity();
    // Bullet's basis turns column vectors; the engine's row vectors take its columns as rows.
    for (int row = 0; row < 3; ++row) {
        const btVector3 column = basis.getColumn(row);
        world.m[row][0] = column.x();
        world.m[row][1] = column.y();
        world.m[row][2] = column.z();
    }
    const math::Vec3 origin = fromBullet(place.getOrigin());
    world.m[3][0] = origin.x;
    world.m[3][1] = origin.y;
    world.m[3][2] = origin.z;
    return world;
}

math::Vec3 PhysicsSimulation::velocity(int body) const {
    return fromBullet(rigid_[static_cast<std::size_t>(body)]->getLinearVelocity());
}

// A resting body sleeps and would ignore the new velocity until something woke it.
void PhysicsSimulation::setVelocity(int body, math::Vec3 velocity) {
    btRigidBody& rigid = *rigid_[static_cast<std::size_t>(body)];
    rigid.activate(true);
    rigid.setLinearVelocity(toBullet(velocity));
}

math::Vec3 PhysicsSimulation::kinematicPosition(int body) const {
    btTransform place;
    kinematic_[static_cast<std::size_t>(body)]->getMotionState()->getWorldTransform(place);
    return fromBullet(place.getOrigin());
}
