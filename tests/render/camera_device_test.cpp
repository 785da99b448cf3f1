/*
 * Checks, on a real GL device behind a hidden 64 x 64 SDL window, that the camera writes its
 * matrices to the device. Initialising sets the device's projection transform, and a first-person
 * update sets its view transform. When video, a window or the device cannot be had, the test is
 * skipped rather than failed.
 */
#include <SDL2/SDL.h>

#include "CameraFixture.h"
#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"

namespace {

// A real device on a hidden window: the camera's matrices are what fixed-function draws use.
class CameraOnDevice : public CameraFixture {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        window = SDL_CreateWindow("camera", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        // The previous process-wide device is kept so TearDown can reinstall it.
        savedDevice = GraphicsDevice::replaceInstance(std::make_unique<GraphicsDevice>());
        // Set only once the swap has happened, so a skip before this point leaves the installed
        // instance alone.
        installed = true;
        if (!GraphicsDevice::instance().create(window, 64, 64, false)) {
            GTEST_SKIP() << "no GL device: " << GraphicsDevice::instance().lastError();
        }
    }
    void TearDown() override {
        // The GL device must go before its window, whatever instance was installed before.
        if (installed) GraphicsDevice::replaceInstance(std::move(savedDevice));
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<GraphicsDevice> savedDevice;
    bool installed = false;
};

TEST_F(CameraOnDevice, InitialisingSetsTheProjectionAndUpdatingSetsTheView) {
    const gfx::Device& device = *GraphicsDevice::instance().device();
    ASSERT_TRUE(initialise());
    // The projection reaches the device on initialisation alone, before any update.
    EXPECT_EQ(device.transform(gfx::D3DTS_PROJECTION), camera.projection());
    camera.yaw(0.4f);
    update(Camera::kFirstPersonMode);
    EXPECT_EQ(device.transform(gfx::D3DTS_VIEW), camera.view());
    // The yaw makes the view differ from identity, so the matching check above is not met by two
    // untouched matrices.
    EXPECT_NE(camera.view(), math::matrixIdentity());
}

}  // namespace
