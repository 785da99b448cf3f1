/*
 * Runs the pawns' share of a frame. updatePawns updates each pawn in order. collectVisiblePawns
 * rebuilds the visible and shadow index lists, which drawPawns and drawShadowPawns then walk.
 * drawPawns wraps each visible pawn in one shared occlusion query to set its on-screen flag.
 */
#include "actors/PawnFrame.h"

#include <cstdint>

#include "actors/PawnList.h"
#include "actors/Player.h"
#include "engine/Engine.h"
#include "core/TextureList.h"
#include "core/VisibilityLists.h"
#include "physics/WorldManager.h"
#include "render/EffectsManager.h"

namespace {

constexpr int kPawnEffectMode = 0;
constexpr int kShadowMapMode = 1;

// The sun's shadows fall around the player (the origin when the level has none).
math::Vec3 shadowFocus(const Engine& engine) { return engine.player ? engine.player->position() : math::Vec3{}; }

// Pawns share the world objects' detail texture; none while the level has no world.
const gfx::BaseTexture* detailTexture(const Engine& engine) {
    if (!engine.world || !engine.textures) return nullptr;
    return engine.textures->colour(engine.world->detailTexture());
}

// Every pass of the effect on one pawn, counted by the query: any sample drawn puts it on screen.
void drawCounted(Engine& engine, Effect& effect, int passes, Pawn& pawn, gfx::OcclusionQuery& query) {
    query.issueBegin();
    for (int pass = 0; pass < passes; ++pass) {
        effect.beginPass(pass);
        pawn.draw(engine, kPawnEffectMode);
        effect.endPass();
    }
    query.issueEnd();
    std::uint32_t samples = 0;
    // A failed query result counts as off screen, the same as zero samples.
    pawn.setOnScreen(query.result(samples, true) && samples > 0);
}

}  // namespace

void updatePawns(Engine& engine) {
    if (!engine.pawns) return;
    for (int i = 0; i < engine.pawns->count(); ++i) {
        // After the loop, the current pawn stays on the last index.
        engine.currentPawn = i;
        engine.pawns->pawn(i).update(engine);
    }
}

void collectVisiblePawns(Engine& engine) {
    if (!engine.visibility) return;
    EndMarkedList<IndexEntry>& visible = engine.visibility->visiblePawns;
    EndMarkedList<IndexEntry>& shadows = engine.visibility->shadowPawns;
    visible.clear();
    shadows.clear();
    const math::Vec3 focus = shadowFocus(engine);
    // sunOffset[1] serves as the radius of the shadow area around the focus.
    const float shadowReach = engine.frame.sunOffset[1];
    for (int i = 0; engine.pawns && i < engine.pawns->count(); ++i) {
        Pawn& pawn = engine.pawns->pawn(i);
        const float radius = pawn.radius();
        // The doubled radius lets a pawn whose sphere only just leaves the view still be drawn and
        // queried.
        if (sphereInFrustum(engine.frame.frustumPlanes, pawn.position(), 2.0f * radius)) {
            visible.push({i});
        } else {
            // Visible pawns get their flag from the occlusion query in drawPawns instead.
            pawn.setOnScreen(false);
        }
        // With a reach of 100 and a radius of 10, the pawn's sphere is tested against a sphere of
        // 95 around the focus, so larger pawns shrink the area they are caught in.
        if (spheresOverlap(pawn.position(), radius, focus, shadowReach - radius / 2.0f)) shadows.push({i});
    }
    // Both lists are closed even when there are no pawns, leaving them empty but closed.
    visible.close();
    shadows.close();
}

void drawPawns(Engine& engine) {
    // In the shadow pass, pawns are drawn only by drawShadowPawns.
    if (engine.frame.shadowPass || !engine.pawns || !engine.visibility || !engine.camera) return;
    const EndMarkedList<IndexEntry>& visible = engine.visibility->visiblePawns;
    Effect* effect = engine.effectsManager ? engine.effectsManager->effect(engine.effects.pawn) : nullptr;
    if (visible.size() == 0 || !effect) return;
    const int passes = effect->beginPawnPasses(engine.drawContext(), detailTexture(engine));
    // One query serves every pawn in turn; each result is read before the next pawn begins its
    // query.
    gfx::OcclusionQuery& query = engine.pawns->occlusionQuery();
    for (const IndexEntry& entry : visible) {
        engine.currentPawn = entry.index;
        drawCounted(engine, *effect, passes, engine.pawns->pawn(entry.index), query);
    }
    effect->end();
}

void drawShadowPawns(Engine& engine, Effect&) {
    if (!engine.pawns || !engine.visibility) return;
    for (const IndexEntry& entry : engine.visibility->shadowPawns) {
        engine.pawns->pawn(entry.index).draw(engine, kShadowMapMode);
    }
}
