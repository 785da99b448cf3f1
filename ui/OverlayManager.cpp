#include "ui/OverlayManager.h"

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "render/ScreenPasses.h"
#include "ui/MenuManager.h"

bool OverlayManager::initialise(const Engine& engine) {
    const gfx::Device* device = GraphicsDevice::instance().device();
    return device &&
           quads_.create(device->viewport(), engine.screenWidth, engine.screenHeight, engine.config.glowTarget.size);
}

void OverlayManager::draw(Engine& engine, bool glow) {
    if (engine.config.toonDepth) {
        renderToonPass(engine.screenPassSetup(), quads_);
    } else if (glow) {
        renderGlowPass(engine.screenPassSetup(), quads_);
    } else {
        drawOverlayImage(engine);
    }
}

// Drawn without an effect, over everything and from either side.
void OverlayManager::drawOverlayImage(const Engine& engine) {
    if (engine.overlayRequestIndex == -1 || !engine.menuManager) return;
    const gfx::Texture* image = engine.menuManager->texture(engine.overlayRequestIndex);
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!image || !device || !quads_.viewport()) return;
    device->setRenderState(gfx::D3DRS_CULLMODE, gfx::D3DCULL_NONE);
    device->setRenderState(gfx::D3DRS_ZENABLE, gfx::D3DZB_FALSE);
    device->setFvf(ScreenQuads::kFvf);
    device->setStreamSource(0, quads_.viewport(), 0, ScreenQuads::kStride);
    device->setTexture(0, image);
    device->drawPrimitive(gfx::D3DPT_TRIANGLESTRIP, 0, 2);
    device->setTexture(0, nullptr);
    device->setRenderState(gfx::D3DRS_CULLMODE, gfx::D3DCULL_CCW);
    device->setRenderState(gfx::D3DRS_ZENABLE, gfx::D3DZB_TRUE);
}
