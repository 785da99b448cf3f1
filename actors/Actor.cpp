/*
 * Stores an actor's position and pitch, yaw and roll, along with translation and rotation matrices
 * that each setter rebuilds at once. integrate then combines those two matrices into the world
 * matrix and its inverse, and derives look and side from the angles. setLocalBounds and
 * updateBounds carry the model's box, eight corners and sphere into world space under a given
 * matrix.
 */
#include "actors/Actor.h"

#include <cmath>

#include "math/Inverse.h"
#include "math/Rotation.h"
#include "math/Transform.h"

// Every matrix starts as the identity, so world and inverseWorld can be read before the first
// integrate.
Actor::Actor()
    : world_(math::matrixIdentity()),
      inverseWorld_(math::matrixIdentity()),
      translation_(math::matrixIdentity()),
      rotation_(math::matrixIdentity()) {}

void Actor::rebuildTranslation() { translation_ = math::matrixTranslation(position_); }

// Roll first, then pitch, then yaw.
void Actor::rebuildRotation() {
    rotation_ = math::matrixRotationZ(roll_) * math::matrixRotationX(pitch_) * math::matrixRotationY(yaw_);
}

void Actor::setPosition(math::Vec3 position) {
    position_ = position;
    rebuildTranslation();
}

void Actor::addToPosition(math::Vec3 delta) {
    position_ = position_ + delta;
    rebuildTranslation();
}

void Actor::setRotation(float pitch, float yaw, float roll) {
    pitch_ = pitch, yaw_ = yaw, roll_ = roll;
    rebuildRotation();
}

void Actor::turn(float dPitch, float dYaw, float dRoll) {
    setRotation(pitch_ + dPitch, yaw_ + dYaw, roll_ + dRoll);
}

void Actor::clearMotion() {
    velocity_ = {};
    angularVelocity_ = {};
}

// Position and angles change before the rebuild, so the matrices and directions below already
// include this frame's motion.
void Actor::integrate(float dt, bool move) {
    if (move) addToPosition(velocity_ * dt);
    turn(angularVelocity_.x * dt, angularVelocity_.y * dt, angularVelocity_.z * dt);
    world_ = rotation_ * translation_;
    // When matrixInverse yields no result, the inverse falls back to the identity.
    inverseWorld_ = math::matrixInverse(world_).value_or(math::matrixIdentity());
    // Look and side come from the angles, not from the matrix: at yaw 0 they are (0,0,1) and
    // (1,0,0), and at yaw π/2 they are (1,0,0) and (0,0,-1).
    look_ = math::normalize(math::Vec3{std::sin(yaw_), -std::tan(pitch_), std::cos(yaw_)});
    side_ = math::normalize(math::Vec3{std::cos(yaw_), std::tan(roll_), -std::sin(yaw_)});
}

void Actor::setLocalBounds(math::Vec3 boxMin, math::Vec3 boxMax, math::Vec3 sphereCentre, float radius) {
    localBoxMin_ = boxMin, localBoxMax_ = boxMax;
    localSphereCentre_ = sphereCentre;
    radius_ = radius;
    const math::Vec3 lo = boxMin, hi = boxMax;
    // Bit 2 of a corner's index picks y, bit 1 picks x and bit 0 picks z, so corner 0 is the low
    // corner and corner 7 is the high one.
    const math::Vec3 corners[8] = {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z},
                                   {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}};
    for (int i = 0; i < 8; ++i) localCorners_[i] = corners[i];
}

// Uses the matrix passed in rather than world_; radius is left as it is.
void Actor::updateBounds(const math::Matrix& world) {
    worldBoxMin_ = math::vec3TransformCoord(localBoxMin_, world);
    worldBoxMax_ = math::vec3TransformCoord(localBoxMax_, world);
    worldSphereCentre_ = math::vec3TransformCoord(localSphereCentre_, world);
    for (int i = 0; i < 8; ++i) worldCorners_[i] = math::vec3TransformCoord(localCorners_[i], world);
}
