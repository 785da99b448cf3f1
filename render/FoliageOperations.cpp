// The shared operations of the tree, grass and floor-grass effects.
#include "engine/Engine.h"
#include "math/Inverse.h"
#include "render/Camera.h"
#include "render/Effect.h"
#include "render/RenderTarget.h"

namespace {

using R = ParameterRole;

math::Vec4 fogColour(const Engine& engine) {
    const float* c = engine.fogColour;
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

void Effect::setFogParameters(const Engine& engine) {
    setFloat(R::FogEnd, engine.fogEnd);
    setFloat(R::FogStart, engine.fogStart);
    setVector(R::FogColour, fogColour(engine));
}

void Effect::setTreeFrameParameters(const Engine& engine) {
    setFogParameters(engine);
    if (engine.config.depthShadow && !engine.config.toonDepth) {
        setTexture(R::DepthTexture, targetTexture(engine.shadowTargets[0]));
    }
}

void Effect::bindTreeInstance(const Engine& engine, const math::Matrix& world) {
    setMatrix(R::World, world);
    setMatrix(R::WorldViewProjection, world * engine.camera->viewProjection());
    commitChanges();
}

void Effect::bindGrassPatch(const Engine& engine, const GrassPatchBinding& patch) {
    const Camera& camera = *engine.camera;
    const math::Matrix place = math::matrixTranslation(patch.position.x, 0.0f, patch.position.z);
    setMatrix(R::WorldViewProjection, place * camera.viewProjection());
    // The blades face the camera: the shader takes its right and up axes from the inverse view.
    setMatrix(R::World, math::matrixInverse(camera.view()).value_or(math::matrixIdentity()));
    setTexture(R::BaseTexture, patch.texture);
    setTexture(R::ProjectedShadow, targetTexture(engine.shadowTargets[1]));
    effect_->setVectorArray(handle(R::GrassBlock), patch.blades, patch.bladeCount);
    setMatrix(R::TextureAdjust, place * engine.lightView * camera.projection() * engine.textureAdjust[0]);
    setFogParameters(engine);
    commitChanges();
}

void Effect::bindFloorGrassPatch(const Engine& engine, const FloorGrassPatchBinding& patch) {
    const Camera& camera = *engine.camera;
    setMatrix(R::World, patch.world);
    setMatrix(R::WorldViewProjection, patch.world * camera.viewProjection());
    setTexture(R::BaseTexture, patch.texture);
    setTexture(R::ProjectedShadow, targetTexture(engine.shadowTargets[1]));
    if (patch.block) effect_->setFloatArray(handle(R::GrassBlock), patch.block, FloorGrassPatchBinding::kBlockSize);
    setMatrix(R::TextureAdjust, patch.world * engine.lightView * camera.projection() * engine.textureAdjust[0]);
    setFogParameters(engine);
    commitChanges();
}
