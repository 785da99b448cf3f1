/*
 * Builds a render-target texture, its top-level surface and a same-sized D24S8 depth-stencil
 * surface, after the device confirms that depth format works beside the target format.
 * createTarget sizes the list and fills each entry with createOne. Any failure empties the list,
 * so the accessors then return null and bindTarget does nothing.
 */
#include "render/RenderTarget.h"

#include <algorithm>
#include <string>

#include "core/Content.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"

namespace {

// Caps the list at one entry even when the device reports more. A device reporting zero leaves the
// list empty, yet createTarget still returns true.
constexpr int kMaxSimultaneousTargets = 1;

}  // namespace

RenderTarget::RenderTarget() = default;
RenderTarget::~RenderTarget() = default;

bool RenderTarget::createTarget(Content& content, gfx::Device& device, int width, int height, unsigned format,
                                int mipLevels) {
    // Cleared first so a failed call never leaves an earlier target in place.
    targets_.clear();
    // The depth buffer must work beside a target of this format on a displayable adapter format.
    if (!device.checkDepthFormat(gfx::D3DFMT_D24S8, gfx::D3DFMT_X8R8G8B8, static_cast<int>(format))) {
        content.log("Render Targets Not Compatable With Depth Format.");
        return false;
    }
    targets_.resize(static_cast<std::size_t>(std::min(kMaxSimultaneousTargets, device.caps().numSimultaneousRenderTargets)));
    for (Target& target : targets_) {
        if (!createOne(content, target, width, height, format, mipLevels)) {
            targets_.clear();
            return false;
        }
    }
    return true;
}

bool RenderTarget::createOne(Content& content, Target& target, int width, int height, unsigned format, int mipLevels) {
    std::string error;
    target.texture = gfx::Texture::create(width, height, mipLevels, gfx::D3DUSAGE_RENDERTARGET, format, error);
    if (!target.texture) {
        content.reportDetail(error);
        content.log("Could Not Create Render Targets.");
        return false;
    }
    // The surface is borrowed from the texture and is valid only while the texture lives.
    target.surface = target.texture->surfaceLevel(0);
    if (!target.surface) {
        content.log("Could Not Obtain RT Surface.");
        return false;
    }
    target.depthStencil = gfx::Surface::createRenderbuffer(width, height, gfx::D3DFMT_D24S8, error);
    if (!target.depthStencil) {
        content.reportDetail(error);
        content.log("Could Not Create Depth Stencil Surface.");
        return false;
    }
    return true;
}

void RenderTarget::bindTarget(gfx::Device& device) const {
    if (targets_.empty()) return;
    // Only the first entry is ever bound.
    device.setRenderTarget(0, targets_[0].surface);
    device.setDepthStencilSurface(targets_[0].depthStencil.get());
}

gfx::Texture* targetTexture(const std::unique_ptr<RenderTarget>& target) {
    return target ? target->texture() : nullptr;
}
