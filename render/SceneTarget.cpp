/*
 * Draws the scene into a smaller target and stretches it into the window afterwards. begin saves
 * the engine's primary surfaces in window_, swaps in the target's surfaces, binds the target and
 * clears it. end, given the same primary, puts the saved surfaces back and copies the target over
 * the back buffer with linear filtering.
 */
#include "render/SceneTarget.h"

#include <algorithm>

#include "core/Content.h"
#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "render/RenderTarget.h"

SceneTarget::SceneTarget(std::unique_ptr<RenderTarget> target) : target_(std::move(target)) {}

SceneTarget::~SceneTarget() = default;

void SceneTarget::begin(PrimarySurfaces& primary, gfx::Device& device) {
    // Calling begin again before end would overwrite this saved copy with the target's own
    // surfaces.
    window_ = primary;
    primary = PrimarySurfaces{target_->surface(), target_->depthSurface()};
    target_->bindTarget(device);
    GraphicsDevice::instance().clearFrame();
}

void SceneTarget::end(PrimarySurfaces& primary, gfx::Device& device) {
    primary = window_;
    window_.restore(device);
    // With no saved back buffer there is nowhere to copy, so the scene is dropped.
    if (window_.backBuffer) {
        device.stretchRect(*target_->surface(), nullptr, *window_.backBuffer, nullptr, gfx::D3DTEXF_LINEAR);
    }
}

std::unique_ptr<SceneTarget> createSceneTarget(Content& content, gfx::Device& device, float renderScale,
                                               int windowWidth, int windowHeight) {
    // A scale of 1 or more needs no target; the caller then draws at full size.
    if (renderScale >= 1.0f) return nullptr;
    // Example: 1280 by 720 at scale 0.3 truncates to 384 by 216. The floor of 1 keeps a zero or
    // negative scale at a 1 by 1 target.
    const int width = std::max(1, static_cast<int>(static_cast<float>(windowWidth) * renderScale));
    const int height = std::max(1, static_cast<int>(static_cast<float>(windowHeight) * renderScale));
    auto target = std::make_unique<RenderTarget>();
    if (!target->createTarget(content, device, width, height, gfx::D3DFMT_A8R8G8B8, 1)) {
        content.log("Could Not Create Scene Target.");
        return nullptr;
    }
    return std::make_unique<SceneTarget>(std::move(target));
}
