/*
 * Saves the device's current render target and depth-stencil surface and later sets both back.
 * Nothing is restored when no back buffer was saved.
 */
#include "render/PrimarySurfaces.h"

#include "gfx/Device.h"

bool PrimarySurfaces::take(const gfx::Device& device) {
    backBuffer = device.renderTarget();
    depthStencil = device.depthStencilSurface();
    return backBuffer && depthStencil;
}

void PrimarySurfaces::restore(gfx::Device& device) const {
    if (!backBuffer) return;
    device.setRenderTarget(0, backBuffer);
    device.setDepthStencilSurface(depthStencil);
}
