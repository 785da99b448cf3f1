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
#include "world/TerrainLod.h"

#include <algorithm>
#include <cmath>

using namespace terrain;

namespace {

constexpr int kFullPass = 0;     // the point light and the depth shadow
constexpr int kSunOnlyPass = 1;  // neither: the same picture while both are off, for less work per pixel
constexpr int kFarPass = 2;      // the sun-only pass without the normal maps
// From this detail level on, a normal map's bumps are smaller than a pixel and its texels are read
// only to be averaged away, at three texture reads a pixel.
constexpr int kFarPassLevel = 1;

// A terrain effect of a game made before the second pass has only the first, which draws every case;
// one made before the third draws far segments as near ones.
TerrainPasses shadingPasses(int passes, const math::Vec4& light, bool depthShadow) {
    const bool sunOnly = light.w <= 0.0f && !depthShadow;
    if (!sunOnly || passes <= kSunOnlyPass) return {kFullPass, kFullPass};
    return {kSunOnlyPass, passes > kFarPass ? kFarPass : kSunOnlyPass};
}

}  // namespace

void Terrain::cullBlocks(const FrustumPlanes& planes) {
    int count = 0;
    for (int b = 0; b < static_cast<int>(blocks_.size()); ++b) {
        if (boxInFrustum(planes, blocks_[b].boxMin, blocks_[b].boxMax)) visibleBlocks_[count++] = b;
    }
    visibleBlocks_[count] = -1;
}

TerrainPasses Terrain::beginTerrain(const Engine& engine) {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!loaded_ || !device) return {};
    const DrawContext draw = engine.drawContext();
    const math::Vec4 light = flashLightPosition(draw.flash, draw.playerLight, 0.0f);
    const TerrainPasses passes = shadingPasses(effect_->beginTechnique(), light, engine.config.depthShadow);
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
    return passes;
}

// The rasteriser skips the shading of a pixel that a nearer one already covers, so the segments go
// nearest first: on hills the far slopes behind the near ones then cost almost nothing.
void Terrain::orderNearestFirst(const math::Vec3& eye) {
    drawOrder_.clear();
    for (const int* block = visibleBlocks_.data(); *block != -1; ++block) {
        for (const int s : blocks_[static_cast<std::size_t>(*block)].segments) {
            const int row = s / kSegmentsPerSide;
            const int column = s % kSegmentsPerSide;
            drawOrder_.push_back({detailLevelOf(row, column, eye), s, eyeDistanceSquared(row, column, eye)});
        }
    }
    std::sort(drawOrder_.begin(), drawOrder_.end(),
              [](const SegmentDistance& a, const SegmentDistance& b) { return a.squaredDistance < b.squaredDistance; });
}

float Terrain::eyeDistanceSquared(int row, int column, const math::Vec3& eye) const {
    const float side = kSegmentSquares * spacing_;
    const float dx = (static_cast<float>(column) + 0.5f) * side - eye.x;
    const float dz = (static_cast<float>(row) + 0.5f) * side - eye.z;
    return dx * dx + dz * dz;
}

int Terrain::detailLevelOf(int row, int column, const math::Vec3& eye) const {
    return detailLevelAt(std::sqrt(eyeDistanceSquared(row, column, eye)), kSegmentSquares * spacing_);
}

// A border next to a finer neighbour takes the neighbour's level, so the shared edge has the same
// vertices on both sides; a border at the terrain's edge has no neighbour to match.
BorderLevels Terrain::borderLevels(int row, int column, int level, const math::Vec3& eye) const {
    const auto neighbour = [&](int r, int c) {
        const bool inside = r >= 0 && r < kSegmentsPerSide && c >= 0 && c < kSegmentsPerSide;
        return inside ? detailLevelOf(r, c, eye) : level;
    };
    BorderLevels borders{};
    borders[kTopBorder] = neighbour(row - 1, column);
    borders[kBottomBorder] = neighbour(row + 1, column);
    borders[kLeftBorder] = neighbour(row, column - 1);
    borders[kRightBorder] = neighbour(row, column + 1);
    return borders;
}

void Terrain::drawTerrain(const Engine& engine, const TerrainPasses& passes) {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!loaded_ || !indices_ || !device) return;
    cullBlocks(engine.frame.frustumPlanes);
    const Camera& camera = *engine.camera;
    const math::Vec3 stored = camera.position();  // the negated eye
    const math::Vec3 eye{-stored.x, -stored.y, -stored.z};
    orderNearestFirst(eye);
    const math::Matrix& viewProjection = camera.viewProjection();
    const math::Matrix lightTexture = engine.frame.lightView * camera.projection() * engine.frame.textureAdjust[1];
    const DetailIndexTable& table = detailIndexTable();
    // The segments come nearest first, so the far pass, once begun, serves the rest.
    int pass = passes.near;
    effect_->beginPass(pass);
    for (const SegmentDistance& entry : drawOrder_) {
        if (entry.level >= kFarPassLevel && pass != passes.far) {
            effect_->endPass();
            pass = passes.far;
            effect_->beginPass(pass);
        }
        const int row = entry.segment / kSegmentsPerSide;
        const int column = entry.segment % kSegmentsPerSide;
        const DetailIndexTable::Range range = table.range(entry.level, borderLevels(row, column, entry.level, eye));
        drawSegment(*device, segments_[static_cast<std::size_t>(entry.segment)], range, viewProjection,
                    lightTexture);
    }
    effect_->endPass();
}

void Terrain::drawSegment(gfx::Device& device, const TerrainSegment& segment, const DetailIndexTable::Range& range,
                          const math::Matrix& viewProjection, const math::Matrix& lightTexture) {
    gfx::Effect& effect = effect_->effect();
    effect.setMatrix(handles_.world, segment.world);
    effect.setMatrix(handles_.worldViewProjection, segment.world * viewProjection);
    effect.setMatrix(handles_.textureAdjust, segment.world * lightTexture);
    effect.setVectorArray(handles_.heights, segment.records.data(), kGridVertices);
    effect.commitChanges();
    device.drawIndexedPrimitive(gfx::D3DPT_TRIANGLELIST, 0, 0, kGridVertices, range.startIndex, range.triangles);
}

void Terrain::endTerrain() {
    if (!loaded_) return;
    effect_->end();
}
