#include "PhysicsFixture.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"

namespace {

constexpr std::uint32_t kClearColour = 0xFF0000FF;  // blue: no red at all

// A crate seen by a camera at z -20 looking along +z.
class PhysicsDrawTest : public PhysicsFixture {
protected:
    void lookAlongZ() {
        Camera& camera = *engine->camera;
        camera.resetCamera();
        camera.setPosition({0, 0, 20});  // the camera keeps its eye negated
        engine->cameraMode = Camera::kFixedMode;
        engine->placeCamera();
        engine->frame.frustumPlanes = frustumPlanesFrom(camera.viewProjection());
    }

    int drawnRedAtCentre() {
        gfx::Device& device = *GraphicsDevice::instance().device();
        device.clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
        device.beginScene();
        physics().draw(engine->objectDrawSetup());
        device.endScene();
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(device.readBackBuffer(pixels));
        return static_cast<int>((pixels[32 * 64 + 32] >> 16) & 0xFF);
    }
};

// An object in view draws at its simulated place, one behind the camera does not show, and nothing draws
// in the shadow pass, where the objects go through the casters instead.
TEST_F(PhysicsDrawTest, ObjectsDrawWhereTheyAre) {
    lookAlongZ();
    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 0 0 0 NULL NULL"));
    EXPECT_GT(drawnRedAtCentre(), 0);
    engine->frame.shadowPass = true;
    EXPECT_EQ(drawnRedAtCentre(), 0);
    engine->frame.shadowPass = false;

    ASSERT_TRUE(loadPhysics("OBJECT# crate.x 1 0 0 -40 0 NULL NULL"));
    EXPECT_EQ(drawnRedAtCentre(), 0);
}

}  // namespace
