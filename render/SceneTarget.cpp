#include "render/SceneTarget.h"

#include <algorithm>

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "render/RenderTarget.h"

SceneTarget::SceneTarget(std::unique_ptr<RenderTarget> target) : target_(std::move(target)) {}

SceneTarget::~SceneTarget() = default;

void SceneTarget::begin(Engine& engine, gfx::Device& device) {
    window_ = engine.primarySurfaces;
    engine.primarySurfaces = PrimarySurfaces{target_->surface(), target_->depthSurface()};
    target_->bindTarget(device);
    GraphicsDevice::instance().clearFrame();
}

void SceneTarget::end(Engine& engine, gfx::Device& device) {
    engine.primarySurfaces = window_;
    window_.restore(device);
    if (window_.backBuffer) {
        device.stretchRect(*target_->surface(), nullptr, *window_.backBuffer, nullptr, gfx::D3DTEXF_LINEAR);
    }
}

std::unique_ptr<SceneTarget> createSceneTarget(Engine& engine, gfx::Device& device) {
    const float scale = engine.config.renderScale;
    if (scale >= 1.0f) return nullptr;
    const int width = std::max(1, static_cast<int>(static_cast<float>(engine.screenWidth) * scale));
    const int height = std::max(1, static_cast<int>(static_cast<float>(engine.screenHeight) * scale));
    auto target = std::make_unique<RenderTarget>();
    if (!target->createTarget(engine, device, width, height, gfx::D3DFMT_A8R8G8B8, 1)) {
        engine.log("Could Not Create Scene Target.");
        return nullptr;
    }
    return std::make_unique<SceneTarget>(std::move(target));
}
