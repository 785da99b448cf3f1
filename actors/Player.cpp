#include "actors/Player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "math/Angles.h"

namespace {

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

// A stopped step is tried again turned aside by these angles, nearest first, keeping the share of
// its length that runs that way: the first clear one lies close along whatever stopped it.
constexpr float kSlideAngles[] = {15.0f * math::kRadiansPerDegree, 30.0f * math::kRadiansPerDegree,
                                  45.0f * math::kRadiansPerDegree, 60.0f * math::kRadiansPerDegree,
                                  75.0f * math::kRadiansPerDegree};

math::Vec3 turnedAside(math::Vec3 velocity, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return math::Vec3{velocity.x * c + velocity.z * s, velocity.y, velocity.z * c - velocity.x * s} * c;
}

// The response reads the step's velocity from the player: it is the push a shoved object takes.
Player::Contact tryStep(Player& player, math::Vec3 velocity, float stepTime, const Player::CollisionResponse& collide) {
    player.setVelocity(velocity);
    return collide(player.position() + velocity * stepTime);
}

// How much of a step is clear (all of it: 1), and whether a wall ends it. A step into a wall is
// halved this many times to find where the player touches it: a slide is judged from there.
constexpr int kCloseInRounds = 8;

struct ClearStretch {
    float share = 1.0f;
    bool wall = false;
};

ClearStretch clearStretch(Player& player, math::Vec3 velocity, float stepTime, const Player::CollisionResponse& collide) {
    using Contact = Player::Contact;
    const Contact whole = tryStep(player, velocity, stepTime, collide);
    if (whole == Contact::kNone) return {};
    // Standing still, the response may only have put the player back out of something it stood in.
    if (whole != Contact::kWall || velocity == math::Vec3{}) return {0.0f, false};
    float clear = 0.0f;
    float blocked = 1.0f;
    for (int round = 0; round < kCloseInRounds; ++round) {
        const float share = (clear + blocked) / 2.0f;
        const Contact contact = tryStep(player, velocity * share, stepTime, collide);
        if (contact == Contact::kNone) {
            clear = share;
        } else if (contact == Contact::kWall) {
            blocked = share;
        } else {
            return {clear, false};
        }
    }
    return {clear, true};
}

// The turn aside to slide along a wall the player touches: at the nearest angle where one way is
// clear and the other is not. Where both are clear or both blocked at every angle, the player met
// the wall head on or stands in a corner, and has no side to slide to. None also when a turn met
// something other than a wall: a pawn or a trunk stops the player, and shoving something took the
// step's push.
math::Vec3 slideAside(Player& player, math::Vec3 velocity, float stepTime, const Player::CollisionResponse& collide) {
    using Contact = Player::Contact;
    for (const float angle : kSlideAngles) {
        const math::Vec3 left = turnedAside(velocity, angle);
        const Contact leftContact = tryStep(player, left, stepTime, collide);
        if (leftContact != Contact::kNone && leftContact != Contact::kWall) return {};
        const math::Vec3 right = turnedAside(velocity, -angle);
        const Contact rightContact = tryStep(player, right, stepTime, collide);
        if (rightContact != Contact::kNone && rightContact != Contact::kWall) return {};
        if ((leftContact == Contact::kNone) != (rightContact == Contact::kNone)) {
            return leftContact == Contact::kNone ? left : right;
        }
    }
    return {};
}

// Steps of at most half the radius leave no gap between two tested places wide enough for anything
// to hide in, however long the frame. A step goes as far as it is clear; the rest of a step stopped
// by a wall slides along the wall, and the next step tries the whole velocity again, so the player
// walks on at full pace where the wall ends. A step with no way on ends the move where the player
// then stands; a stopped move still turns the player for the whole frame.
void moveInSteps(Player& player, float dt, const Player::GroundHeight& groundAt, float lift,
                 const Player::CollisionResponse& collide) {
    const math::Vec3 velocity = player.velocity();
    const int steps = moveStepCount(math::length(velocity * dt), player.radius());
    const float stepTime = dt / static_cast<float>(steps);
    for (int step = 0; step < steps; ++step) {
        const ClearStretch stretch = collide ? clearStretch(player, velocity, stepTime, collide) : ClearStretch{};
        const float clearTime = stepTime * stretch.share;
        player.setVelocity(velocity);
        player.integrate(clearTime, true);
        if (stretch.share < 1.0f) {
            // The probes go a whole step aside: a shorter one could fit into the gap left before the wall.
            const math::Vec3 aside = stretch.wall ? slideAside(player, velocity, stepTime, collide) : math::Vec3{};
            player.setVelocity(aside);
            if (aside == math::Vec3{}) {
                player.integrate(dt - stepTime * static_cast<float>(step) - clearTime, true);
                return;
            }
            player.integrate(stepTime - clearTime, true);
        }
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

CameraSubject Player::cameraSubject() const {
    return {position(), radius(), cameraHeight, moved && !jumping, headBobSpeed, headBobHeight, cameraPosition, cameraTarget};
}

void Player::headBobTaken(bool completedStep) {
    moved = false;
    stepping = completedStep;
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
    setRotation(0.0f, yawDegrees * math::kRadiansPerDegree, 0.0f);
    setRadius(size);
    collisionExtent_ = {size / 2.0f, size, size / 2.0f};
    cameraHeight = newCameraHeight;
    headBobSpeed = newHeadBobSpeed;
    headBobHeight = newHeadBobHeight;
}
