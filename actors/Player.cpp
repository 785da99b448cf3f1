#include "actors/Player.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453293f;

}  // namespace

Player::Player() { setRadius(kStartRadius); }

void Player::walk(float distance) {
    setVelocity(look() * distance);
    moved = true;
}

void Player::strafe(float distance) {
    setVelocity(side() * distance);
    moved = true;
}

void Player::placeFromLevel(math::Vec3 position, float yawDegrees, float size, float newCameraHeight,
                            float newHeadBobSpeed, float newHeadBobHeight) {
    setPosition(position);
    setRotation(0.0f, yawDegrees * kRadiansPerDegree, 0.0f);
    setRadius(size);
    collisionExtent_ = {size / 2.0f, size, size / 2.0f};
    cameraHeight = newCameraHeight;
    headBobSpeed = newHeadBobSpeed;
    headBobHeight = newHeadBobHeight;
}
