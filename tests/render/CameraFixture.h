#pragma once

#include <gtest/gtest.h>

#include "render/Camera.h"

// A camera on a 1024 x 768 screen with a subject standing at `playerAt`: radius 8, camera height 2,
// bob speed 10 a second, no bob height, standing still.
class CameraFixture : public testing::Test {
protected:
    static constexpr math::Vec3 playerAt{10.0f, 20.0f, 30.0f};
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    bool initialise() { return camera.initialiseCamera(kScreenWidth, kScreenHeight); }
    bool update(int mode, float frameTime = 0.0f) { return camera.updateCamera(mode, &subject, frameTime); }

    CameraSubject subject{playerAt, 8.0f, 2.0f, false, 10.0f, 0.0f, {}, {}};
    Camera camera;
};
