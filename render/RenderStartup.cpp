#include "render/RenderStartup.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "gfx/Device.h"
#include "render/RenderTarget.h"
#include "render/TextureAdjust.h"

namespace {

constexpr int kFullMipChain = 0;
constexpr int kSingleLevel = 1;

gfx::Device& currentDevice() {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!device) throw std::runtime_error("no graphics device");
    return *device;
}

void initialise(Engine& engine, RenderTarget& target, TargetFormat format, int mipLevels) {
    if (!target.createTarget(engine, currentDevice(), format.size, format.size, static_cast<unsigned>(format.format),
                             mipLevels)) {
        throw std::runtime_error("render target not created");
    }
}

}  // namespace

void createRenderTarget(std::unique_ptr<RenderTarget>& target) { target = std::make_unique<RenderTarget>(); }

void initialiseGlowTarget(Engine& engine, RenderTarget& target) {
    initialise(engine, target, engine.config.glowTarget, kFullMipChain);
}

void initialiseShadowTarget(Engine& engine, RenderTarget& target, TargetFormat format) {
    initialise(engine, target, format, kSingleLevel);
}

void fillTextureAdjustMatrices(Engine& engine) {
    engine.frame.textureAdjust[0] = textureAdjustMatrix(engine.config.shadowTarget.size);
    engine.frame.textureAdjust[1] = textureAdjustMatrix(engine.config.projectTarget.size);
}

void takePrimarySurfaces(Engine& engine) {
    if (!engine.primarySurfaces.take(currentDevice())) throw std::runtime_error("no primary surfaces");
}
