/*
 * Draws the full-screen glow and toon passes as textured quads from ScreenQuads, setting effect
 * parameters by role. Each pass takes the device from the GraphicsDevice singleton. It returns
 * without drawing when the device, its effect or the camera is missing, or, for glow, when any of
 * the three glow targets lacks a texture.
 */
#include "render/ScreenPasses.h"

#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "render/Camera.h"
#include "render/Effect.h"
#include "render/RenderTarget.h"
#include "render/ScreenQuads.h"

namespace {

using R = ParameterRole;

// Pass indices in the glow technique, in drawing order.
enum GlowPass { kHorizontalBlur, kVerticalBlur, kComposite };

// commitChanges must come before the draw so parameters set inside the open pass reach it. Two
// primitives make the four-vertex strip.
void drawQuad(gfx::Device& device, Effect& effect, const gfx::VertexBuffer* quad) {
    device.setStreamSource(0, quad, 0, ScreenQuads::kStride);
    effect.commitChanges();
    device.drawPrimitive(gfx::D3DPT_TRIANGLESTRIP, 0, 2);
}

bool glowTargetsExist(const ScreenPassSetup& setup) {
    for (const RenderTarget* target : setup.glowTargets) {
        if (!target || !target->texture()) return false;
    }
    return true;
}

}  // namespace

void renderGlowPass(const ScreenPassSetup& setup, const ScreenQuads& quads) {
    gfx::Device* device = GraphicsDevice::instance().device();
    Effect* glow = setup.glow;
    if (!device || !glow || !glowTargetsExist(setup) || !setup.camera) return;
    const auto& targets = setup.glowTargets;

    device->setFvf(ScreenQuads::kFvf);
    glow->beginTechnique();
    glow->setMatrix(R::WorldViewProjection, setup.camera->viewProjection());

    // The first blur writes target 2 while reading the textures of targets 0 and 1.
    targets[2]->bindTarget(*device);
    glow->beginPass(kHorizontalBlur);
    glow->setBaseTexture(targets[0]->texture());
    glow->setSecondTexture(targets[1]->texture());
    drawQuad(*device, *glow, quads.glow());
    glow->endPass();

    // Target 0 is written only after the previous draw finished reading it, and this draw reads
    // target 2.
    targets[0]->bindTarget(*device);
    glow->beginPass(kVerticalBlur);
    glow->setBaseTexture(targets[2]->texture());
    drawQuad(*device, *glow, quads.glow());
    glow->endPass();

    // The composite goes to the saved primary surfaces and covers the viewport quad, not the
    // glow-sized one.
    setup.primarySurfaces.restore(*device);
    glow->beginPass(kComposite);
    glow->setBaseTexture(targets[0]->texture());
    drawQuad(*device, *glow, quads.viewport());
    glow->endPass();
    glow->end();
}

void renderToonPass(const ScreenPassSetup& setup, const ScreenQuads& quads) {
    gfx::Device* device = GraphicsDevice::instance().device();
    Effect* toon = setup.toon;
    if (!device || !toon || !setup.camera) return;

    device->setFvf(ScreenQuads::kFvf);
    toon->beginTechnique();
    toon->beginPass(0);
    toon->setTexture(R::DepthTexture, setup.depthMap);
    toon->setMatrix(R::WorldViewProjection, setup.camera->viewProjection());
    drawQuad(*device, *toon, quads.viewport());
    toon->endPass();
    toon->end();
}
