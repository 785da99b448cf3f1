#include "render/Camera.h"

#include <cmath>
#include <numbers>

#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "math/Projection.h"
#include "math/Rotation.h"
#include "math/Transform.h"
#include "math/View.h"

using math::Vec3;

namespace {

constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// The bob phase runs from -kHalfStride to kHalfStride over one step.
constexpr float kHalfStride = 3.14f;
// Radians of turn per count of mouse motion and unit of sensitivity. The counts are already the
// motion of one whole frame, so the turn must not also scale with the frame time: a player expects
// the same hand movement to turn the view as far at any frame rate. The value keeps the feel of the
// usual sensitivity at 50 frames a second (a thousandth of a 20 ms frame).
constexpr float kMouseTurnPerCount = 0.00002f;

void handToDevice(unsigned slot, const math::Matrix& matrix) {
    if (gfx::Device* device = GraphicsDevice::instance().device()) device->setTransform(slot, matrix);
}

}  // namespace

Camera::Camera() {
    resetCamera();
    rebuildViewFromBasis();
    viewProjection_ = view_ * projection_;
}

bool Camera::lensIsUsable(int width, int height) const {
    return width > 0 && height > 0 && fieldOfView > 0.0f && fieldOfView < std::numbers::pi_v<float> &&
           nearDistance > 0.0f && farDistance > nearDistance && std::isfinite(farDistance);
}

bool Camera::initialiseCamera(int screenWidth, int screenHeight) {
    if (!lensIsUsable(screenWidth, screenHeight)) return false;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    projection_ = math::matrixPerspectiveFovLH(fieldOfView, aspect, nearDistance, farDistance);
    viewProjection_ = view_ * projection_;
    handToDevice(gfx::D3DTS_PROJECTION, projection_);
    return true;
}

bool Camera::updateCamera(int mode, const CameraSubject* subject, float frameTime) {
    bool completedStep = false;
    switch (mode) {
    case kFixedMode:
        if (subject) position_ = -subject->position;
        rebuildViewFromBasis();
        break;
    case kFirstPersonMode:
        if (subject) position_ = firstPersonPosition(*subject, frameTime, completedStep);
        rebuildViewFromBasis();
        break;
    case kLookAtMode:
        if (subject) lookAtFrom(*subject);
        break;
    default:
        break;
    }
    viewProjection_ = view_ * projection_;
    handToDevice(gfx::D3DTS_VIEW, view_);
    return completedStep;
}

Vec3 Camera::firstPersonPosition(const CameraSubject& subject, float frameTime, bool& completedStep) {
    const float bob = advanceHeadBob(subject, frameTime, completedStep);
    const Vec3 at = subject.position;
    const float eyeAbove = subject.radius / 2.0f + bob + subject.cameraHeight;
    return {-at.x, -at.y - eyeAbove, -at.z};
}

float Camera::advanceHeadBob(const CameraSubject& subject, float frameTime, bool& completedStep) {
    if (!subject.walking) return 0.0f;
    bobPhase_ += subject.bobSpeed * frameTime;
    const float bob = std::cos(bobPhase_) * subject.bobHeight;
    if (bobPhase_ >= kHalfStride) {
        bobPhase_ = -bobPhase_;
        completedStep = true;
    }
    return bob;
}

void Camera::lookAtFrom(const CameraSubject& subject) {
    lookAtTarget_ = subject.lookAt;
    view_ = math::matrixLookAtLH(subject.lookFrom, lookAtTarget_, kWorldUp);
}

// Turning accumulates rounding; re-orthonormalising every frame keeps the basis square.
void Camera::rebuildViewFromBasis() {
    look_ = math::normalize(look_);
    up_ = math::normalize(math::cross(look_, right_));
    right_ = math::normalize(math::cross(up_, look_));
    view_ = {{{right_.x, up_.x, look_.x, 0.0f},
              {right_.y, up_.y, look_.y, 0.0f},
              {right_.z, up_.z, look_.z, 0.0f},
              {math::dot(right_, position_), math::dot(up_, position_), math::dot(look_, position_), 1.0f}}};
}

void Camera::yaw(float angle) {
    const math::Matrix turn = math::matrixRotationY(angle);
    right_ = math::vec3TransformNormal(right_, turn);
    look_ = math::vec3TransformNormal(look_, turn);
    yaw_ += angle;
    // One subtraction answers any ordinary turn; a turn of several circles still ends in range.
    if (yaw_ > kYawWrap || yaw_ < -kYawWrap) yaw_ = std::fmod(yaw_, kYawWrap);
}

void Camera::pitch(float angle) {
    const float next = pitch_ + angle;
    if (!(next > kMinPitch && next < kMaxPitch)) return;
    const math::Matrix turn = math::matrixRotationAxis(right_, angle);
    up_ = math::vec3TransformNormal(up_, turn);
    look_ = math::vec3TransformNormal(look_, turn);
    pitch_ = next;
}

void Camera::mouseLook(float deltaX, float deltaY, float sensitivity) {
    const float scale = sensitivity * kMouseTurnPerCount;
    yaw(deltaX * scale);
    pitch(deltaY * scale);
}

void Camera::walk(float distance) {
    previousPosition_ = position_;
    position_ += Vec3{look_.x, 0.0f, look_.z} * distance;
}

void Camera::strafe(float distance) {
    previousPosition_ = position_;
    position_ += Vec3{right_.x, 0.0f, right_.z} * distance;
}

void Camera::setHeight(float height) {
    previousPosition_ = position_;
    position_.y = height * up_.y + kEyeHeightOffset;
}

void Camera::resetCamera() {
    yaw_ = 0.0f;
    pitch_ = 0.0f;
    right_ = {1.0f, 0.0f, 0.0f};
    up_ = {0.0f, 1.0f, 0.0f};
    look_ = {0.0f, 0.0f, 1.0f};
}
