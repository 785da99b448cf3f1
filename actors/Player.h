#pragma once

#include <functional>

#include "actors/Actor.h"
#include "render/Camera.h"

// The actor the user steers: a sphere (position, radius) with the first-person camera's placement
// values, the head bob, the jump and crouch state, the hit record and the player's light.
class Player : public Actor {
public:
    static constexpr int kHistoryLength = 151;
    static constexpr float kStartRadius = 8.0f;

    // The ground under world (x, z): the first terrain's surface height.
    using GroundHeight = std::function<float(float x, float z)>;
    // What a step ran into: nothing, a wall (the player may slide along it), something else that
    // stands in the way (a pawn or a trunk: the player stops), or something the player shoved out of
    // the way (which took the step's push).
    enum class Contact { kNone, kWall, kBlocked, kShoved };
    // Told where the player is about to move; may cancel the move (clear the velocity) or put the
    // player elsewhere before it happens, and says what it met.
    using CollisionResponse = std::function<Contact(math::Vec3 predicted)>;

    Player();

    // One game frame: record the position, follow the jump arc, move by the velocity for `dt`
    // seconds, then stand on the ground (a radius above it, a quarter radius when crouching, plus the
    // jump's lift). The move goes in steps of at most half the radius, `collide` answering each
    // before it is taken, so no frame time carries the player past something in its way. A step
    // stopped by a wall is tried again turned aside, so the player slides along a wall it
    // meets at an angle; a step with no way on, or one that shoved something, ends the move. The
    // velocity lasts one frame. Without a response nothing stops the player.
    void update(float dt, const GroundHeight& groundAt, const CollisionResponse& collide = {});

    // Movement commands: each replaces the velocity, so the last call of a frame counts.
    void walk(float distance);
    void strafe(float distance);

    // The "PLAYER#" values of a level file, in their order; yaw in degrees.
    void placeFromLevel(math::Vec3 position, float yawDegrees, float size, float cameraHeight, float headBobSpeed,
                        float headBobHeight);

    math::Vec3 collisionExtent() const { return collisionExtent_; }
    void setCollisionExtent(math::Vec3 extent) { collisionExtent_ = extent; }

    // What the camera follows: the bob advances only while the player moved this frame on foot.
    CameraSubject cameraSubject() const;
    // After the first-person camera has taken the bob: the movement commands' flag is consumed, and
    // `stepping` holds only for the frame in which a step completed.
    void headBobTaken(bool completedStep);

    bool hit = false;
    int killer = -1;         // no pawn has hit the player yet in this level
    int hitProjectile = -1;  // nor any projectile type
    math::Vec3 positionHistory[kHistoryLength];
    int historyIndex = 0;
    bool stepping = false;
    bool moved = false;
    float cameraHeight = 2.0f;
    float headBobSpeed = 10.0f;
    float pushFactor = 0.1f;
    float headBobHeight = 0.0f;
    bool crouching = false;
    bool jumping = false;
    math::Vec3 cameraPosition;
    math::Vec3 cameraTarget;
    int state = 0;
    float hearing = 256.0f;
    float jumpTime = 0.0f;
    bool lightOn = false;
    float lightRadius = 32.0f;

private:
    float advanceJump(float dt);

    math::Vec3 collisionExtent_;
};
