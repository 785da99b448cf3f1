#pragma once

#include <memory>
#include <vector>

#include "math/Matrix.h"
#include "math/Vector.h"

class btBroadphaseInterface;
class btCollisionShape;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

// The rigid-body world on Bullet: boxes that fall and tumble (rigid bodies) and boxes that only go
// where they are put (kinematic bodies). Bodies are addressed by the index of their kind, in the
// order they were added, and live as long as the simulation.
class PhysicsSimulation {
public:
    explicit PhysicsSimulation(math::Vec3 gravity);
    ~PhysicsSimulation();
    PhysicsSimulation(const PhysicsSimulation&) = delete;
    PhysicsSimulation& operator=(const PhysicsSimulation&) = delete;

    // A box of `size` (full edge lengths) centred on `position`, unrotated, with the inertia of a solid
    // box. A mass that is not above 0 makes a box that never moves. Returns its rigid index.
    int addRigidBox(math::Vec3 size, float mass, math::Vec3 position);
    // Returns its kinematic index.
    int addKinematicBox(math::Vec3 size, math::Vec3 position);
    // Moved, the box has the velocity of its move over the next step and pushes what it meets;
    // placed, it is there at once and pushes nothing for having come.
    void moveKinematicBox(int body, math::Vec3 position);
    void placeKinematicBox(int body, math::Vec3 position);
    // Fixed ground from a square grid of heights, row by row: sample (r, c) stands at world
    // (c * spacing, height, r * spacing), and each square splits along the diagonal from (r, c + 1)
    // to (r + 1, c), as the terrain's triangles do.
    void addGround(std::vector<float> heights, int samplesPerSide, float spacing);

    // One step of `dt` seconds, however long.
    void advance(float dt);

    int rigidCount() const { return static_cast<int>(rigid_.size()); }
    int kinematicCount() const { return static_cast<int>(kinematic_.size()); }
    // The rigid body's rotation rows and its position as the translation row.
    math::Matrix transform(int body) const;
    math::Vec3 velocity(int body) const;
    void setVelocity(int body, math::Vec3 velocity);
    math::Vec3 kinematicPosition(int body) const;

private:
    struct Box;
    btRigidBody& addBody(math::Vec3 size, float mass, math::Vec3 position);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<Box>> boxes_;
    // The ground's shape reads its heights from here for as long as it lives.
    std::vector<float> groundHeights_;
    std::unique_ptr<btCollisionShape> groundShape_;
    std::unique_ptr<btRigidBody> ground_;
    std::vector<btRigidBody*> rigid_;
    std::vector<btRigidBody*> kinematic_;
};
