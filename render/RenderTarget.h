#pragma once

#include <memory>
#include <vector>

class Content;

namespace gfx {
class Device;
class Surface;
class Texture;
}  // namespace gfx

// A render-target texture with a depth-stencil surface of its own size (D24S8), so a pass can draw
// into it with depth testing and leave the back buffer's depth alone.
class RenderTarget {
public:
    RenderTarget();
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Replaces whatever the target held. On failure the reason is appended to the content's log:
    // "Render Targets Not Compatable With Depth Format.", "Could Not Create Render Targets.",
    // "Could Not Obtain RT Surface." or "Could Not Create Depth Stencil Surface.".
    bool createTarget(Content& content, gfx::Device& device, int width, int height, unsigned format, int mipLevels);

    // Makes the texture's top level render target 0 and the target's own depth-stencil surface the
    // depth buffer.
    void bindTarget(gfx::Device& device) const;

    // Only one target at a time is ever drawn into.
    int targetCount() const { return static_cast<int>(targets_.size()); }
    gfx::Texture* texture() const { return targets_.empty() ? nullptr : targets_[0].texture.get(); }
    gfx::Surface* surface() const { return targets_.empty() ? nullptr : targets_[0].surface; }
    gfx::Surface* depthSurface() const { return targets_.empty() ? nullptr : targets_[0].depthStencil.get(); }

private:
    struct Target {
        std::unique_ptr<gfx::Texture> texture;
        gfx::Surface* surface = nullptr;  // owned by the texture
        std::unique_ptr<gfx::Surface> depthStencil;
    };
    bool createOne(Content& content, Target& target, int width, int height, unsigned format, int mipLevels);

    std::vector<Target> targets_;
};

// The target's texture, or null when the target was never made.
gfx::Texture* targetTexture(const std::unique_ptr<RenderTarget>& target);
