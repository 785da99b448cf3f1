/*
 * Draws screen-aligned quads over the finished image. The toon and glow passes go through the
 * render module's functions with the shared quads, and a single texture is stretched over the
 * viewport. initialise runs once with a device to build those quads. Without the viewport quad,
 * the overlay image is not drawn.
 */
#include "ui/OverlayManager.h"

#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"

bool OverlayManager::initialise(int screenWidth, int screenHeight, int glowTargetSize) {
    const gfx::Device* device = GraphicsDevice::instance().device();
    return device && quads_.create(device->viewport(), screenWidth, screenHeight, glowTargetSize);
}

void OverlayManager::draw(const OverlayDraw& frame, bool glow) {
    if (frame.toonDepth) {
        renderToonPass(frame.passes, quads_);
    } else if (glow) {
        renderGlowPass(frame.passes, quads_);
    } else {
        drawOverlayImage(frame.image);
    }
}

// Drawn without an effect, over everything and from either side.
void OverlayManager::drawOverlayImage(const gfx::Texture* image) {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!image || !device || !quads_.viewport()) return;
    // Culling and depth testing are turned off for this draw only. Afterwards they are set to
    // counter-clockwise culling and depth on, whatever they were before.
    device->setRenderState(gfx::D3DRS_CULLMODE, gfx::D3DCULL_NONE);
    device->setRenderState(gfx::D3DRS_ZENABLE, gfx::D3DZB_FALSE);
    device->setFvf(ScreenQuads::kFvf);
    device->setStreamSource(0, quads_.viewport(), 0, ScreenQuads::kStride);
    device->setTexture(0, image);
    device->drawPrimitive(gfx::D3DPT_TRIANGLESTRIP, 0, 2);
    // Unbinds the stage so the device stops referring to the script's texture, which may later be
    // removed.
    device->setTexture(0, nullptr);
    device->setRenderState(gfx::D3DRS_CULLMODE, gfx::D3DCULL_CCW);
    device->setRenderState(gfx::D3DRS_ZENABLE, gfx::D3DZB_TRUE);
}
