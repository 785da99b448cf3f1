#include <algorithm>

#include "core/Frustum.h"
#include "core/GraphicsDevice.h"
#include "world/ModelList.h"
#include "core/TextureList.h"
#include "physics/PhysicsManager.h"
#include "render/Effect.h"
#include "world/MaterialSet.h"

namespace {

// A model may also stand in the world at a lower detail: objects are always drawn whole.
constexpr float kFullDetail = 1.0f;

bool canDraw(const ObjectDrawSetup& setup) { return setup.models && setup.textures && setup.draw.camera; }

// The box around all eight corners: a tumbling object's two transformed box points may span only a
// sliver of it, and culling by them would drop an object that shows.
bool inView(const FrustumPlanes& frustum, const BoundsRecord& bounds) {
    math::Vec3 lo = bounds.worldCorners[0];
    math::Vec3 hi = lo;
    for (const math::Vec3& corner : bounds.worldCorners) {
        lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.y), std::min(lo.z, corner.z)};
        hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.y), std::max(hi.z, corner.z)};
    }
    return boxInFrustum(frustum, lo, hi);
}

void drawSubsets(const TextureList& textures, Effect& effect, gfx::Device& device, MaterialSet& model) {
    if (model.isProgressive()) model.setLevelOfDetail(kFullDetail);
    for (int s = 0; s < model.materialCount(); ++s) {
        const MaterialTextures& material = model.materials()[static_cast<std::size_t>(s)];
        effect.setBaseTexture(textures.colour(material.texture));
        if (model.hasLightmaps()) effect.setSecondTexture(textures.colour(material.lightmap));
        effect.commitChanges();
        model.drawSubset(device, s);
    }
}

}  // namespace

void PhysicsManager::draw(const ObjectDrawSetup& setup) const {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (setup.draw.shadowPass || !device || !canDraw(setup) || objects_.empty()) return;
    Effect* effect = setup.effect;
    if (!effect) return;
    const DrawContext& draw = setup.draw;
    const int passes = effect->beginObjectPasses(draw);
    for (int pass = 0; pass < passes; ++pass) {
        effect->beginPass(pass);
        for (const PhysicsObject& object : objects_) {
            MaterialSet* model = setup.models->model(object.model);
            if (!model || !inView(draw.frustumPlanes, object.bounds)) continue;
            effect->bindObjectInstance(draw, object.world);
            drawSubsets(*setup.textures, *effect, *device, *model);
        }
        effect->endPass();
    }
    effect->end();
}

// Every object casts, in view or not: its shadow may fall into view.
void PhysicsManager::drawShadowCasters(const ObjectDrawSetup& setup, Effect& shadowMap) const {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!device || !setup.models) return;
    shadowMap.setBaseTexture(nullptr);
    const DrawContext& draw = setup.draw;
    for (const PhysicsObject& object : objects_) {
        MaterialSet* model = setup.models->model(object.model);
        if (!model) continue;
        shadowMap.bindShadowCaster(draw, object.world, nullptr, 0);
        if (model->isProgressive()) model->setLevelOfDetail(kFullDetail);
        for (int s = 0; s < model->materialCount(); ++s) model->drawSubset(*device, s);
    }
}
