#include "actors/Player.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kRadiansPerDegree = 0.017453293f;
constexpr float kJumpHeight = 10.0f;
// The arc is half a sine wave: it ends where the sine would turn negative. Testing the time rather
// than the sine also ends a jump that one long frame carries past a whole wave.
constexpr float kJumpArcEnd = std::numbers::pi_v<float>;
// A crouching player's centre stands this share of its radius above the ground.
constexpr float kCrouchStance = 0.25f;

}  // namespace

Player::Player() { setRadius(kStartRadius); }

void Player::update(float dt, const GroundHeight& groundAt, const CollisionResponse& collide) {
    positionHistory[historyIndex] = position();
    if (collide) collide(position() + velocity() * dt);
    const float lift = advanceJump(dt);
    integrate(dt, true);
    clearMotion();
    // Any vertical velocity is overridden: the player only leaves the ground by jumping.
    const float stance = crouching && !jumping ? kCrouchStance : 1.0f;
    const math::Vec3 at = position();
    setPosition({at.x, groundAt(at.x, at.z) + stance * radius() + lift, at.z});
    updateBounds(world());
    historyIndex = (historyIndex + 1) % kHistoryLength;
}

// The lift above the stance height. A jump that a script called off mid-arc starts from the ground
// the next time, not from where the last one stopped.
float Player::advanceJump(float dt) {
    if (!jumping) {
        jumpTime = 0.0f;
        return 0.0f;
    }
    jumpTime += dt;
    if (jumpTime >= kJumpArcEnd) {
        jumping = false;
        jumpTime = 0.0f;
        return 0.0f;
    }
    return std::sin(jumpTime) * kJumpHeight;
}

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
