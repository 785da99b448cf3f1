#include "render/Camera.h"

#include <cmath>
#include <numbers>

#include "actors/Player.h"
#include "engine/Engine.h"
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

bool Camera::initialiseCamera() {
    const int width = theEngine->screenWidth;
    const int height = theEngine->screenHeight;
    if (!lensIsUsable(width, height)) return false;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    projection_ = math::matrixPerspectiveFovLH(fieldOfView, aspect, nearDistance, farDistance);
    viewProjection_ = view_ * projection_;
    handToDevice(gfx::D3DTS_PROJECTION, projection_);
    return true;
}

void Camera::updateCamera() {
    Player* player = theEngine->player.get();
    switch (theEngine->cameraMode) {
    case kFixedMode:
        if (player) position_ = -player->position();
        rebuildViewFromBasis();
        break;
    case kFirstPersonMode:
        if (player) position_ = firstPersonPosition(*player);
        rebuildViewFromBasis();
        break;
    case kLookAtMode:
        if (player) lookAtFrom(*player);
        break;
    default:
        break;
    }
    viewProjection_ = view_ * projection_;
    handToDevice(gfx::D3DTS_VIEW, view_);
}

Vec3 Camera::firstPersonPosition(Player& player) {
    const float bob = advanceHeadBob(player, static_cast<float>(theEngine->smoothedFrameTime));
    const Vec3 at = player.position();
    const float eyeAbove = player.radius() / 2.0f + bob + player.cameraHeight;
    return {-at.x, -at.y - eyeAbove, -at.z};
}

// The player's movement commands raise `moved`; the bob consumes it every frame, and `stepping`
// holds only for the frame in which a step completes.
float Camera::advanceHeadBob(Player& player, float frameTime) {
    float bob = 0.0f;
    bool completedStep = false;
    if (!player.jumping && player.moved) {
        bobPhase_ += player.headBobSpeed * frameTime;
        bob = std::cos(bobPhase_) * player.headBobHeight;
        if (bobPhase_ >= kHalfStride) {
            bobPhase_ = -bobPhase_;
            completedStep = true;
        }
    }
    player.moved = false;
    player.stepping = completedStep;
    return bob;
}

void Camera::lookAtFrom(const Player& player) {
    lookAtTarget_ = player.cameraTarget;
    view_ = math::matrixLookAtLH(player.cameraPosition, lookAtTarget_, kWorldUp);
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
