// Drawing a terrain: per segment one matrix set, one upload of its 225 height records and one draw
// of the shared grid.
#include "actors/Player.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "gfx/Buffers.h"
#include "gfx/D3DConstants.h"
#include "gfx/Device.h"
#include "render/Camera.h"
#include "render/Effect.h"
#include "render/RenderTarget.h"
#include "render/SceneLight.h"
#include "world/Terrain.h"
#include "world/TerrainGrid.h"

using namespace terrain;

namespace {

constexpr int kFullPass = 0;     // the point light and the depth shadow
constexpr int kSunOnlyPass = 1;  // neither: the same picture while both are off, for less work per pixel

// A terrain effect of a game made before the second pass has only the first, which draws every case.
int shadingPass(int passes, const math::Vec4& light, bool depthShadow) {
    const bool sunOnly = light.w <= 0.0f && !depthShadow;
    return sunOnly && passes > kSunOnlyPass ? kSunOnlyPass : kFullPass;
}

}  // namespace

void Terrain::cullBlocks(const FrustumPlanes& planes) {
    int count = 0;
    for (int b = 0; b < static_cast<int>(blocks_.size()); ++b) {
        if (boxInFrustum(planes, blocks_[b].boxMin, blocks_[b].boxMax)) visibleBlocks_[count++] = b;
    }
    visibleBlocks_[count] = -1;
}

void Terrain::beginTerrain(const Engine& engine) {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!loaded_ || !device) return;
    const DrawContext draw = engine.drawContext();
    const math::Vec4 light = flashLightPosition(draw.flash, draw.playerLight, 0.0f);
    const int passes = effect_->beginTechnique();
    effect_->beginPass(shadingPass(passes, light, engine.config.depthShadow));
    gfx::Effect& effect = effect_->effect();
    const math::Vec3 stored = engine.camera->position();  // the negated eye
    effect.setVector(handles_.eyePosition, {-stored.x, -stored.y, -stored.z, 1.0f});
    effect.setFloat(handles_.fogEnd, engine.frame.fogEnd);
    effect.setFloat(handles_.fogStart, engine.frame.fogStart);
    device->setFvf(kGridFvf);
    device->setStreamSource(0, vertices_.get(), 0, sizeof(GridVertex));
    device->setIndices(indices_.get());
    if (engine.config.projShadow) effect.setTexture(handles_.projectedShadow, targetTexture(engine.shadowTargets[1]));
    effect.setVector(handles_.lightPosition, light);
}

void Terrain::drawTerrain(const Engine& engine) {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!loaded_ || !indices_ || !device) return;
    cullBlocks(engine.frame.frustumPlanes);
    const Camera& camera = *engine.camera;
    const math::Matrix& viewProjection = camera.viewProjection();
    const math::Matrix lightTexture = engine.frame.lightView * camera.projection() * engine.frame.textureAdjust[1];
    for (const int* block = visibleBlocks_.data(); *block != -1; ++block) {
        for (const int s : blocks_[static_cast<std::size_t>(*block)].segments) {
            drawSegment(*device, segments_[static_cast<std::size_t>(s)], viewProjection, lightTexture);
        }
    }
}

void Terrain::drawSegment(gfx::Device& device, const TerrainSegment& segment, const math::Matrix& viewProjection,
                          const math::Matrix& lightTexture) {
    gfx::Effect& effect = effect_->effect();
    effect.setMatrix(handles_.world, segment.world);
    effect.setMatrix(handles_.worldViewProjection, segment.world * viewProjection);
    effect.setMatrix(handles_.textureAdjust, segment.world * lightTexture);
    effect.setVectorArray(handles_.heights, segment.records.data(), kGridVertices);
    effect.commitChanges();
    device.drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, 0, 0, kGridVertices, 0, kGridTriangles);
}

void Terrain::endTerrain() {
    if (!loaded_) return;
    effect_->endPass();
    effect_->end();
}
