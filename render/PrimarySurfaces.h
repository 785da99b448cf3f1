#pragma once

namespace gfx {
class Device;
class Surface;
}  // namespace gfx

// The device's back buffer and its depth-stencil surface, taken once at start-up so every
// offscreen pass can return to them.
struct PrimarySurfaces {
    gfx::Surface* backBuffer = nullptr;
    gfx::Surface* depthStencil = nullptr;

    // False when the device has no current render target or depth-stencil surface.
    bool take(const gfx::Device& device);
    void restore(gfx::Device& device) const;
};
