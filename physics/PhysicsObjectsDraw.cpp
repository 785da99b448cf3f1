#include <algorithm>

#include "engine/Engine.h"
#include "core/Frustum.h"
#include "core/GraphicsDevice.h"
#include "world/ModelList.h"
#include "core/TextureList.h"
#include "physics/PhysicsManager.h"
#include "render/Effect.h"
#include "render/EffectsManager.h"
#include "world/MaterialSet.h"

namespace {

// A model may also stand in the world at a lower detail: objects are always drawn whole.
constexpr float kFullDetail = 1.0f;

bool canDraw(const Engine& engine) { return engine.models && engine.textures && engine.camera; }

// The box around all eight corners: a tumbling object's two transformed box points may span only a
// sliver of it, and culling by them would drop an object that shows.
bool inView(const Engine& engine, const BoundsRecord& bounds) {
    math::Vec3 lo = bounds.worldCorners[0];
    math::Vec3 hi = lo;
    for (const math::Vec3& corner : bounds.worldCorners) {
        lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.y), std::min(lo.z, corner.z)};
        hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.y), std::max(hi.z, corner.z)};
    }
    return boxInFrustum(engine.frame.frustumPlanes, lo, hi);
}

void drawSubsets(const Engine& engine, Effect& effect, gfx::Device& device, MaterialSet& model) {
    if (model.isProgressive()) model.setLevelOfDetail(kFullDetail);
    const TextureList& textures = *engine.textures;
    for (int s = 0; s < model.materialCount(); ++s) {
        const MaterialTextures& material = model.materials()[static_cast<std::size_t>(s)];
        effect.setBaseTexture(textures.colour(material.texture));
        if (model.hasLightmaps()) effect.setSecondTexture(textures.colour(material.lightmap));
        effect.commitChanges();
        model.drawSubset(device, s);
    }
}

}  // namespace

void PhysicsManager::draw(const Engine& engine) const {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (engine.frame.shadowPass || !device || !canDraw(engine) || objects_.empty()) return;
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(engine.effects.objectMapping) : nullptr;
    if (!effect) return;
    const DrawContext draw = engine.drawContext();
    const int passes = effect->beginObjectPasses(draw);
    for (int pass = 0; pass < passes; ++pass) {
        effect->beginPass(pass);
        for (const PhysicsObject& object : objects_) {
            MaterialSet* model = engine.models->model(object.model);
            if (!model || !inView(engine, object.bounds)) continue;
            effect->bindObjectInstance(draw, object.world);
            drawSubsets(engine, *effect, *device, *model);
        }
        effect->endPass();
    }
    effect->end();
}

// Every object casts, in view or not: its shadow may fall into view.
void PhysicsManager::drawShadowCasters(const Engine& engine, Effect& shadowMap) const {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!device || !engine.models) return;
    shadowMap.setBaseTexture(nullptr);
    const DrawContext draw = engine.drawContext();
    for (const PhysicsObject& object : objects_) {
        MaterialSet* model = engine.models->model(object.model);
        if (!model) continue;
        shadowMap.bindShadowCaster(draw, object.world, nullptr, 0);
        if (model->isProgressive()) model->setLevelOfDetail(kFullDetail);
        for (int s = 0; s < model->materialCount(); ++s) model->drawSubset(*device, s);
    }
}
