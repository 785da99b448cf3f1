#include "render/ScreenPasses.h"

#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/RenderTarget.h"
#include "render/ScreenQuads.h"

namespace {

using R = ParameterRole;

enum GlowPass { kHorizontalBlur, kVerticalBlur, kComposite };

Effect* slot(const Engine& engine, int index) {
    return engine.effectsManager ? engine.effectsManager->effect(index) : nullptr;
}

void drawQuad(gfx::Device& device, Effect& effect, const gfx::VertexBuffer* quad) {
    device.setStreamSource(0, quad, 0, ScreenQuads::kStride);
    effect.commitChanges();
    device.drawPrimitive(gfx::D3DPT_TRIANGLESTRIP, 0, 2);
}

bool glowTargetsExist(const Engine& engine) {
    for (const auto& target : engine.glowTargets) {
        if (!target || !target->texture()) return false;
    }
    return true;
}

}  // namespace

void renderGlowPass(Engine& engine, const ScreenQuads& quads) {
    gfx::Device* device = GraphicsDevice::instance().device();
    Effect* glow = slot(engine, engine.effects.glow);
    if (!device || !glow || !glowTargetsExist(engine) || !engine.camera) return;
    const auto& targets = engine.glowTargets;

    device->setFvf(ScreenQuads::kFvf);
    glow->beginTechnique();
    glow->setMatrix(R::WorldViewProjection, engine.camera->viewProjection());

    targets[2]->bindTarget(*device);
    glow->beginPass(kHorizontalBlur);
    glow->setBaseTexture(targets[0]->texture());
    glow->setSecondTexture(targets[1]->texture());
    drawQuad(*device, *glow, quads.glow());
    glow->endPass();

    targets[0]->bindTarget(*device);
    glow->beginPass(kVerticalBlur);
    glow->setBaseTexture(targets[2]->texture());
    drawQuad(*device, *glow, quads.glow());
    glow->endPass();

    engine.primarySurfaces.restore(*device);
    glow->beginPass(kComposite);
    glow->setBaseTexture(targets[0]->texture());
    drawQuad(*device, *glow, quads.viewport());
    glow->endPass();
    glow->end();
}

void renderToonPass(Engine& engine, const ScreenQuads& quads) {
    gfx::Device* device = GraphicsDevice::instance().device();
    Effect* toon = slot(engine, engine.effects.toon);
    if (!device || !toon || !engine.camera) return;

    device->setFvf(ScreenQuads::kFvf);
    toon->beginTechnique();
    toon->beginPass(0);
    toon->setTexture(R::DepthTexture, targetTexture(engine.shadowTargets[0]));
    toon->setMatrix(R::WorldViewProjection, engine.camera->viewProjection());
    drawQuad(*device, *toon, quads.viewport());
    toon->endPass();
    toon->end();
}
