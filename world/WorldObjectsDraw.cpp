/*
 * Sorts the world's enabled static segments into a visible list and a shadow list during the
 * visibility step, then draws them. The visible list is drawn once per pass of the bump-mapping
 * effect through SegmentDrawer, which picks each progressive model's detail and skips repeated
 * texture binds. The shadow list is drawn with the shadow-map effect at a fixed detail. Both draw
 * functions read only what collectWorldSegments last put in the lists.
 */
#include "world/WorldObjectsDraw.h"

#include "actors/Player.h"
#include "engine/Engine.h"
#include "core/GraphicsDevice.h"
#include "world/ModelList.h"
#include "core/TextureList.h"
#include "core/VisibilityLists.h"
#include "physics/WorldManager.h"
#include "render/Effect.h"
#include "render/EffectsManager.h"
#include "world/MaterialSet.h"

namespace {

constexpr float kShadowDetail = 0.75f;

// The record holds only group and segment indices, so the segment is found again through the
// world's groups.
const WorldSegment& segmentOf(const Engine& engine, const SegmentRecord& record) {
    return engine.world->group(record.group).segments[static_cast<std::size_t>(record.segment)];
}

// Textures go to the effect only when they change from one subset to the next, across segments.
class SegmentDrawer {
public:
    SegmentDrawer(const Engine& engine, const DrawContext& draw, Effect& effect, gfx::Device& device)
        : engine_(engine), draw_(draw), effect_(effect), device_(device) {}

    void draw(const SegmentRecord& record) {
        MaterialSet* model = engine_.models->model(record.model);
        if (!model) return;
        effect_.bindObjectInstance(draw_, record.world);
        // Only progressive models are given a detail level, from the player's distance to the
        // segment.
        if (model->isProgressive()) model->setLevelOfDetail(detailFor(segmentOf(engine_, record)));
        for (int s = 0; s < model->materialCount(); ++s) {
            bindTextures(*model, s);
            model->drawSubset(device_, s);
        }
    }

private:
    // With no player the squared distance is zero, so the segment gets the detail its fraction
    // gives at zero distance.
    float detailFor(const WorldSegment& segment) const {
        const float distanceSquared =
            engine_.player ? math::lengthSq(engine_.player->position() - segment.position()) : 0.0f;
        return segment.detailFraction(distanceSquared);
    }

    void bindTextures(const MaterialSet& model, int subset) {
        const MaterialTextures& material = model.materials()[static_cast<std::size_t>(subset)];
        // Only the base texture index is compared; a change of lightmap alone does not rebind.
        if (material.texture == previousTexture_) return;
        previousTexture_ = material.texture;
        const TextureList& textures = *engine_.textures;
        effect_.setBaseTexture(textures.colour(material.texture));
        if (model.hasLightmaps()) effect_.setSecondTexture(textures.colour(material.lightmap));
        // Committed so the new textures apply to the subset drawn next inside the open pass.
        effect_.commitChanges();
    }

    const Engine& engine_;
    const DrawContext& draw_;
    Effect& effect_;
    gfx::Device& device_;
    int previousTexture_ = -2;  // no texture index: the first subset always binds
};

bool hasWorld(const Engine& engine) { return engine.world && engine.models && engine.textures && engine.visibility; }

}  // namespace

void collectWorldSegments(Engine& engine) {
    if (!engine.visibility) return;
    EndMarkedList<SegmentRecord>& visible = engine.visibility->visibleSegments;
    EndMarkedList<SegmentRecord>& shadows = engine.visibility->shadowSegments;
    visible.clear();
    shadows.clear();
    const WorldManager* world = engine.world.get();
    // With no world the loop never runs, and the lists are still closed empty below.
    for (int g = 0; world && g < world->groupCount(); ++g) {
        const WorldGroup& group = world->group(g);
        // A group out of view skips the tests of all its segments.
        if (!boxInFrustum(engine.frame.frustumPlanes, group.bounds.worldMin, group.bounds.worldMax)) continue;
        for (int s = 0; s < group.segmentCount(); ++s) {
            const WorldSegment& segment = group.segments[static_cast<std::size_t>(s)];
            if (!segment.enabled) continue;
            const SegmentRecord record{segment.model, g, s, segment.world};
            if (boxInFrustum(engine.frame.frustumPlanes, segment.extentMin, segment.extentMax)) visible.push(record);
            // The shadow test ignores the frustum, so a segment out of view can still cast. The
            // segment's sphere gets radius sunOffset[1] minus its own bounding radius, so a larger
            // segment must lie closer to the player: with 100 and 10 the radius passed is 90.
            if (engine.player && spheresOverlap(engine.player->position(), engine.player->radius(),
                                                segment.bounds.worldCentre, engine.frame.sunOffset[1] - segment.bounds.radius)) {
                shadows.push(record);
            }
        }
    }
    visible.close();
    shadows.close();
}

void drawWorldSegments(const Engine& engine) {
    gfx::Device* device = GraphicsDevice::instance().device();
    // An empty visible list returns before the effect is looked up or begun.
    if (engine.frame.shadowPass || !device || !hasWorld(engine) || engine.visibility->visibleSegments.size() == 0) return;
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(engine.effects.bumpMapping) : nullptr;
    if (!effect || !engine.camera) return;
    const DrawContext draw = engine.drawContext();
    const int passes = effect->beginObjectPasses(draw);
    for (int pass = 0; pass < passes; ++pass) {
        effect->beginPass(pass);
        // A fresh drawer per pass resets the remembered texture, so each pass binds its first
        // subset's textures again.
        SegmentDrawer drawer(engine, draw, *effect, *device);
        for (const SegmentRecord& record : engine.visibility->visibleSegments) drawer.draw(record);
        effect->endPass();
    }
    // Reached even when beginObjectPasses returns zero passes, since that call opened the effect.
    effect->end();
}

// Texels of the shadow map's base texture below half alpha cast nothing; world objects keep a
// height field there, so the texture is cleared rather than left to whatever the trees bound.
void drawShadowWorldSegments(const Engine& engine, Effect& shadowMap) {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!device || !hasWorld(engine)) return;
    shadowMap.setBaseTexture(nullptr);
    const DrawContext draw = engine.drawContext();
    for (const SegmentRecord& record : engine.visibility->shadowSegments) {
        MaterialSet* model = engine.models->model(record.model);
        if (!model) continue;
        shadowMap.bindShadowCaster(draw, record.world, nullptr, 0);
        // Set for every model, without the progressive check the visible draw makes.
        model->setLevelOfDetail(kShadowDetail);
        // Subsets are drawn with no per-subset texture binding, against the base texture cleared
        // above.
        for (int s = 0; s < model->materialCount(); ++s) model->drawSubset(*device, s);
    }
}
