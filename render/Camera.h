#pragma once

#include "math/Matrix.h"
#include "math/Vector.h"

// What the camera follows this frame, as the player gives it.
struct CameraSubject {
    math::Vec3 position;  // where the player stands
    // First person: the eye stands radius / 2 + camera height above the position, with the head bob.
    float radius = 0.0f;
    float cameraHeight = 0.0f;
    bool walking = false;   // the head bob advances this frame
    float bobSpeed = 0.0f;  // radians of bob phase per second
    float bobHeight = 0.0f;
    math::Vec3 lookFrom;    // look-at mode
    math::Vec3 lookAt;
};

// The view and projection every effect parameter is computed from, their product for the view
// planes, and the basis that player controls turn and move. The stored position is the negated
// eye, so the view's translation row is the basis dotted with it.
class Camera {
public:
    // Values of the Engine's camera mode.
    static constexpr int kFirstPersonMode = 0;
    static constexpr int kLookAtMode = 1;
    static constexpr int kFixedMode = 3;

    static constexpr float kMaxPitch = 1.0f;
    static constexpr float kMinPitch = -1.0f;
    static constexpr float kYawWrap = 6.28f;
    static constexpr float kEyeHeightOffset = -36.0f;

    Camera();

    // Builds the projection from the lens values below and the screen size, and hands it to the
    // device. False, with the projection untouched, when those values make no projection.
    bool initialiseCamera(int screenWidth, int screenHeight);
    // Places the camera after the subject by the camera mode (it stays where it is without one);
    // stores view x projection. True when, in first person, the head bob completed a step.
    bool updateCamera(int mode, const CameraSubject* subject, float frameTime);

    void yaw(float angle);
    // Refused, not clamped, when the new pitch would reach a limit.
    void pitch(float angle);
    // Turns by the mouse counts alone, whatever the frame time.
    void mouseLook(float deltaX, float deltaY, float sensitivity);
    // Moves the stored position in the horizontal plane.
    void walk(float distance);
    void strafe(float distance);
    void setHeight(float height);
    void resetCamera();

    math::Vec3 position() const { return position_; }
    void setPosition(math::Vec3 stored) { position_ = stored; }
    math::Vec3 previousPosition() const { return previousPosition_; }
    const math::Matrix& view() const { return view_; }
    const math::Matrix& projection() const { return projection_; }
    const math::Matrix& viewProjection() const { return viewProjection_; }

    float yawAngle() const { return yaw_; }
    // The angle value alone: the basis does not turn.
    void setYawAngle(float angle) { yaw_ = angle; }
    float pitchAngle() const { return pitch_; }
    math::Vec3 right() const { return right_; }
    math::Vec3 up() const { return up_; }
    math::Vec3 look() const { return look_; }
    math::Vec3 lookAtTarget() const { return lookAtTarget_; }
    float bobPhase() const { return bobPhase_; }

    // Lens values, copied from the configuration before initialisation.
    float fieldOfView = 1.0f;
    float farDistance = 564.0f;
    float nearDistance = 0.1f;

private:
    void rebuildViewFromBasis();
    void lookAtFrom(const CameraSubject& subject);
    math::Vec3 firstPersonPosition(const CameraSubject& subject, float frameTime, bool& completedStep);
    float advanceHeadBob(const CameraSubject& subject, float frameTime, bool& completedStep);
    bool lensIsUsable(int width, int height) const;

    math::Matrix view_ = math::matrixIdentity();
    math::Matrix projection_ = math::matrixIdentity();
    math::Matrix viewProjection_ = math::matrixIdentity();
    float pitch_ = 0.0f;
    float yaw_ = 0.0f;
    math::Vec3 right_;
    math::Vec3 up_;
    math::Vec3 look_;
    math::Vec3 position_{0.0f, kEyeHeightOffset, 0.0f};
    math::Vec3 previousPosition_;
    math::Vec3 lookAtTarget_;
    float bobPhase_ = 0.0f;
};
