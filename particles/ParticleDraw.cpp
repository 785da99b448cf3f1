// Drawing the playing instances: every burst is one draw of its count of quads from the shared
// buffers, its seeds and age uploaded as constants; the particle effect does the rest.
#include <string>

#include "core/Content.h"
#include "core/Frustum.h"
#include "core/GraphicsDevice.h"
#include "gfx/Buffers.h"
#include "gfx/Device.h"
#include "gfx/Texture.h"
#include "math/Inverse.h"
#include "particles/ParticleQuads.h"
#include "particles/ParticleSystemManager.h"
#include "render/Camera.h"
#include "render/DrawContext.h"
#include "render/EffectsManager.h"

namespace {

math::Vec4 withW(math::Vec3 v, float w) { return {v.x, v.y, v.z, w}; }

}  // namespace

// The effect and its parameter handles are stored only once both shared buffers exist.
bool ParticleSystemManager::initialiseParticles(Content& content, const EffectsManager* effects, int particleEffect) {
    Effect* effect = effects ? effects->effect(particleEffect) : nullptr;
    if (!effect) return false;
    std::string error;
    quads_ = particle_quads::createVertexBuffer(error);
    if (!quads_) {
        content.reportDetail(error);
        content.log("Particle Vertex Buffer Error.");
        return false;
    }
    quadIndices_ = particle_quads::createIndexBuffer(error);
    if (!quadIndices_) {
        content.reportDetail(error);
        content.log("Particle Index Buffer Error.");
        return false;
    }
    effect_ = effect;
    parameters_ = ParticleEffectParameters::fetch(effect->effect());
    return true;
}

void ParticleSystemManager::drawParticles(const DrawContext& draw) {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!effect_ || !device || !draw.camera) return;
    const Camera& camera = *draw.camera;
    // A view without an inverse falls back to identity, so quads are then drawn unturned rather
    // than skipped.
    const math::Matrix inverseView = math::matrixInverse(camera.view()).value_or(math::matrixIdentity());

    // Format, indices and stream are bound once for every instance; each burst draws from the
    // start of the same buffers.
    device->setFvf(particle_quads::kFvf);
    device->setIndices(quadIndices_.get());
    device->setStreamSource(0, quads_.get(), 0, sizeof(particle_quads::Vertex));
    // With no passes nothing is drawn and neither pass nor technique is ended.
    if (effect_->beginTechnique() == 0) return;
    effect_->beginPass(0);
    for (Instance& instance : instances_) {
        ParticleDefinition& state = instance.state;
        // Inactive instances and those whose sphere of `radius` around `position` lies outside the
        // frustum are skipped.
        if (!state.active || !sphereInFrustum(draw.frustumPlanes, state.position, state.radius)) continue;
        bindTextures(state);
        bindInstance(instance, camera.viewProjection(), inverseView);
        drawBursts(instance, *device);
    }
    effect_->endPass();
    effect_->end();
}

// An animated instance without blending steps to its next frame here, so it only animates while seen.
void ParticleSystemManager::bindTextures(ParticleDefinition& state) {
    gfx::Effect& effect = effect_->effect();
    if (state.animated() && !state.blendTwo && state.frameTimer > state.frameDuration) {
        state.frameTimer = 0.0f;
        // With 4 frames, frame 3 wraps to 0 and the timer restarts.
        state.frame = state.frame + 1 < state.frameCount ? state.frame + 1 : 0;
    }
    const bool showsFrame = state.animated() && !state.blendTwo;
    // A blending instance shows slot 0 and slot 1 and a still one slot 0; only a stepping instance
    // shows its current frame.
    effect.setTexture(parameters_.texture0, texture(state.textures[showsFrame ? state.frame : 0]));
    if (state.animated() && state.blendTwo) effect.setTexture(parameters_.texture1, texture(state.textures[1]));
}

// The quads are placed around the emitter and turned to the camera through the inverse view.
void ParticleSystemManager::bindInstance(const Instance& instance, const math::Matrix& viewProjection,
                                         const math::Matrix& inverseView) {
    const ParticleDefinition& state = instance.state;
    gfx::Effect& effect = effect_->effect();
    effect.setVector(parameters_.gravity, withW(state.gravity, 0.0f));
    effect.setVector(parameters_.acceleration, withW(state.acceleration, 0.0f));
    effect.setVector(parameters_.colour, state.colour);
    effect.setVector(parameters_.fade1, state.colourFades[0]);
    effect.setVector(parameters_.fade2, state.colourFades[1]);
    effect.setVector(parameters_.fade3, state.colourFades[2]);
    effect.setFloat(parameters_.lifetime, state.lifetime);
    effect.setFloat(parameters_.size, state.size);
    effect.setFloat(parameters_.blendTwo, state.blendTwo ? 1.0f : 0.0f);
    // With row vectors the translation applies before the view projection; the emitter is only
    // moved, never turned or scaled.
    effect.setMatrix(parameters_.worldViewProjection, math::matrixTranslation(state.position) * viewProjection);
    effect.setMatrix(parameters_.inverseView, inverseView);
}

void ParticleSystemManager::drawBursts(const Instance& instance, gfx::Device& device) {
    gfx::Effect& effect = effect_->effect();
    for (const ParticleBurst& burst : instance.bursts) {
        if (!burst.active) continue;
        // One seed per quad, `count` of them.
        effect.setVectorArray(parameters_.seeds, burst.seeds.data(), burst.count);
        effect.setFloat(parameters_.age, burst.age);
        // Commits the per-burst constants to the pass already begun; without it the draw would use
        // the previous values.
        effect_->commitChanges();
        // Four vertices and two triangles per quad: a burst of 10 draws 40 vertices as 20
        // triangles.
        device.drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, 0, 0, 4 * burst.count, 0, 2 * burst.count);
    }
}
