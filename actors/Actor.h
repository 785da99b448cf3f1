#pragma once

#include "math/Matrix.h"
#include "math/Vector.h"

// A placed, oriented body with a velocity, a world matrix and bounds: the common base of the player and
// the pawns. Setters only store; the world matrix, look and side follow at the next integrate.
class Actor {
public:
    Actor();
    virtual ~Actor() = default;

    void setPosition(math::Vec3 position);
    void addToPosition(math::Vec3 delta);
    math::Vec3 position() const { return position_; }

    void setRotation(float pitch, float yaw, float roll);
    void turn(float dPitch, float dYaw, float dRoll);
    math::Vec3 rotation() const { return {pitch_, yaw_, roll_}; }  // (pitch, yaw, roll)

    void setVelocity(math::Vec3 velocity) { velocity_ = velocity; }
    void addToVelocity(math::Vec3 delta) { velocity_ = velocity_ + delta; }
    math::Vec3 velocity() const { return velocity_; }
    void setAngularVelocity(math::Vec3 pitchYawRoll) { angularVelocity_ = pitchYawRoll; }
    math::Vec3 angularVelocity() const { return angularVelocity_; }
    void clearMotion();

    math::Vec3 look() const { return look_; }
    math::Vec3 side() const { return side_; }
    const math::Matrix& world() const { return world_; }
    const math::Matrix& inverseWorld() const { return inverseWorld_; }

    // One frame: move by the velocity (when `move`), turn by the angular velocity, rebuild world,
    // inverse world, look and side. Velocities are left for the owner to clear.
    void integrate(float dt, bool move);

    // The local box, its corners and the local sphere, as the owner's model gives them.
    void setLocalBounds(math::Vec3 boxMin, math::Vec3 boxMax, math::Vec3 sphereCentre, float radius);
    // Transforms the local points by `world`; the world box is not re-sorted.
    void updateBounds(const math::Matrix& world);

    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }
    math::Vec3 worldBoxMin() const { return worldBoxMin_; }
    math::Vec3 worldBoxMax() const { return worldBoxMax_; }
    math::Vec3 worldSphereCentre() const { return worldSphereCentre_; }
    const math::Vec3* worldCorners() const { return worldCorners_; }

private:
    void rebuildTranslation();
    void rebuildRotation();

    math::Vec3 worldBoxMin_, worldBoxMax_;
    math::Vec3 localBoxMin_, localBoxMax_;
    math::Vec3 worldSphereCentre_;
    math::Vec3 localSphereCentre_;
    float radius_ = 0.0f;
    math::Vec3 worldCorners_[8];
    math::Vec3 localCorners_[8];
    math::Vec3 look_{0, 0, 1};
    math::Vec3 side_{1, 0, 0};
    math::Matrix world_;
    math::Matrix inverseWorld_;
    math::Vec3 position_;
    float pitch_ = 0.0f, yaw_ = 0.0f, roll_ = 0.0f;
    math::Vec3 velocity_;
    math::Vec3 angularVelocity_;
    math::Matrix translation_;
    math::Matrix rotation_;
};
