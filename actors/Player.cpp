#include "actors/Player.h"

#include <algorithm>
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
// A move is tested in steps no longer than this share of the radius (and never shorter than the
// shortest step, so a player of no size still moves in a bounded number of steps).
constexpr float kStepShareOfRadius = 0.5f;
constexpr float kShortestStep = 0.05f;
// However long the frame, its move is tested in no more steps than this.
constexpr int kMaxMoveSteps = 1024;

}  // namespace

Player::Player() { setRadius(kStartRadius); }

namespace {

// Any vertical velocity is overridden: the player only leaves the ground by jumping.
void standOnGround(Player& player, const Player::GroundHeight& groundAt, float lift) {
    const float stance = player.crouching && !player.jumping ? kCrouchStance : 1.0f;
    const math::Vec3 at = player.position();
    player.setPosition({at.x, groundAt(at.x, at.z) + stance * player.radius() + lift, at.z});
}

int moveStepCount(float distance, float radius) {
    const float steps = std::ceil(distance / std::max(radius * kStepShareOfRadius, kShortestStep));
    if (!(steps > 1.0f)) return 1;  // also a move that is not a number
    return steps < static_cast<float>(kMaxMoveSteps) ? static_cast<int>(steps) : kMaxMoveSteps;
}

// Steps of at most half the radius leave no gap between two tested places wide enough for anything
// to hide in, however long the frame. The first stopped step ends the move where the player then
// stands; a stopped move still turns the player for the whole frame.
void moveInSteps(Player& player, float dt, const Player::GroundHeight& groundAt, float lift,
                 const Player::CollisionResponse& collide) {
    const int steps = moveStepCount(math::length(player.velocity() * dt), player.radius());
    const float stepTime = dt / static_cast<float>(steps);
    for (int step = 0; step < steps; ++step) {
        if (collide) collide(player.position() + player.velocity() * stepTime);
        if (player.velocity() == math::Vec3{}) {
            player.integrate(dt - stepTime * static_cast<float>(step), true);
            return;
        }
        player.integrate(stepTime, true);
        // Each step starts on the ground where the last one ended, as the whole move ends there.
        if (step + 1 < steps) standOnGround(player, groundAt, lift);
    }
}

}  // namespace

void Player::update(float dt, const GroundHeight& groundAt, const CollisionResponse& collide) {
    positionHistory[historyIndex] = position();
    const float lift = advanceJump(dt);
    moveInSteps(*this, dt, groundAt, lift, collide);
    clearMotion();
    standOnGround(*this, groundAt, lift);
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
