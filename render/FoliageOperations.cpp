// The shared operations of the tree, grass and floor-grass effects.
#include "render/DrawContext.h"
#include "math/Inverse.h"
#include "render/Camera.h"
#include "render/Effect.h"

namespace {

using R = ParameterRole;

math::Vec4 fogColour(const DrawContext& draw) {
    const float* c = draw.fogColour;
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

void Effect::setFogParameters(const DrawContext& draw) {
    setFloat(R::FogEnd, draw.fogEnd);
    setFloat(R::FogStart, draw.fogStart);
    setVector(R::FogColour, fogColour(draw));
}

void Effect::setTreeFrameParameters(const DrawContext& draw) {
    setFogParameters(draw);
    // Trees get only the depth map here, and only outside toon mode; no projected map is sent.
    if (draw.depthShadow && !draw.toonDepth) {
        setTexture(R::DepthTexture, draw.shadowMaps[0]);
    }
}

void Effect::bindTreeInstance(const DrawContext& draw, const math::Matrix& world) {
    setMatrix(R::World, world);
    setMatrix(R::WorldViewProjection, world * draw.camera->viewProjection());
    commitChanges();
}

void Effect::bindGrassPatch(const DrawContext& draw, const GrassPatchBinding& patch) {
    const Camera& camera = *draw.camera;
    // The height is dropped: a patch at (3, 9, 5) is placed at (3, 0, 5).
    const math::Matrix place = math::matrixTranslation(patch.position.x, 0.0f, patch.position.z);
    setMatrix(R::WorldViewProjection, place * camera.viewProjection());
    // The blades face the camera: the shader takes its right and up axes from the inverse view.
    setMatrix(R::World, math::matrixInverse(camera.view()).value_or(math::matrixIdentity()));
    setTexture(R::BaseTexture, patch.texture);
    // Sent without checking projShadow, so it is null while projected shadows are off.
    setTexture(R::ProjectedShadow, draw.shadowMaps[1]);
    // bladeCount four-float records go out as one array.
    effect_->setVectorArray(handle(R::GrassBlock), patch.blades, patch.bladeCount);
    // Written out rather than through lightViewProjection, with the same lightView * projection
    // product.
    setMatrix(R::TextureAdjust, place * draw.lightView * camera.projection() * draw.textureAdjust[0]);
    setFogParameters(draw);
    commitChanges();
}

void Effect::bindFloorGrassPatch(const DrawContext& draw, const FloorGrassPatchBinding& patch) {
    const Camera& camera = *draw.camera;
    setMatrix(R::World, patch.world);
    setMatrix(R::WorldViewProjection, patch.world * camera.viewProjection());
    setTexture(R::BaseTexture, patch.texture);
    setTexture(R::ProjectedShadow, draw.shadowMaps[1]);
    // A null block skips only this upload; every other parameter is still sent.
    if (patch.block) effect_->setFloatArray(handle(R::GrassBlock), patch.block, FloorGrassPatchBinding::kBlockSize);
    // Unlike grass, the full world matrix, turn and scale included, enters the shadow lookup.
    setMatrix(R::TextureAdjust, patch.world * draw.lightView * camera.projection() * draw.textureAdjust[0]);
    setFogParameters(draw);
    commitChanges();
}
