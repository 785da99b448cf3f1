/*
 * Turns render-target creation and primary-surface capture into steps that throw
 * std::runtime_error on failure. Each step takes the device from the GraphicsDevice singleton and
 * throws first when there is none.
 */
#include "render/RenderStartup.h"

#include <stdexcept>

#include "core/GraphicsDevice.h"
#include "gfx/Device.h"
#include "render/PrimarySurfaces.h"
#include "render/RenderTarget.h"
#include "render/TextureAdjust.h"

namespace {

// Passed through as the mip level count of the texture: 0 asks for the full chain, 1 for the top
// level only.
constexpr int kFullMipChain = 0;
constexpr int kSingleLevel = 1;

gfx::Device& currentDevice() {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!device) throw std::runtime_error("no graphics device");
    return *device;
}

void initialise(Content& content, RenderTarget& target, TargetFormat format, int mipLevels) {
    // The target is square: one configured size serves as both width and height. createTarget has
    // already logged its own reason when it returns false, so the thrown text only marks which
    // step failed.
    if (!target.createTarget(content, currentDevice(), format.size, format.size, static_cast<unsigned>(format.format),
                             mipLevels)) {
        throw std::runtime_error("render target not created");
    }
}

}  // namespace

// Replaces any target already held with an empty one; initialiseGlowTarget or
// initialiseShadowTarget must still build it before use.
void createRenderTarget(std::unique_ptr<RenderTarget>& target) { target = std::make_unique<RenderTarget>(); }

void initialiseGlowTarget(Content& content, RenderTarget& target, TargetFormat format) {
    initialise(content, target, format, kFullMipChain);
}

void initialiseShadowTarget(Content& content, RenderTarget& target, TargetFormat format) {
    initialise(content, target, format, kSingleLevel);
}

std::array<math::Matrix, 2> textureAdjustMatrices(int shadowTargetSize, int projectTargetSize) {
    return {textureAdjustMatrix(shadowTargetSize), textureAdjustMatrix(projectTargetSize)};
}

void takePrimarySurfaces(PrimarySurfaces& surfaces) {
    if (!surfaces.take(currentDevice())) throw std::runtime_error("no primary surfaces");
}
