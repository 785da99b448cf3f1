/*
 * Builds and draws forests of trees and answers collision questions about them. addForest loads
 * both models, places one tree per grid position on the terrain with a random turn, and computes a
 * box around all the trees. The world-space bounds and narrowed trunk boxes it stores feed both
 * the culling in drawTrees and the sphere tests. Drawing culls first by the forest box, then by
 * each tree's sphere, and picks model A or B by the squared distance to the eye.
 */
#include "world/ForestManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "core/Frustum.h"
#include "core/GraphicsDevice.h"
#include "world/ModelList.h"
#include "core/Random.h"
#include "core/TextureList.h"
#include "math/Rotation.h"
#include "render/Camera.h"
#include "render/Effect.h"
#include "world/MaterialSet.h"
#include "world/TerrainManager.h"

namespace {

// Divides the model box's x and z extents and its radius to make the trunk: a model spanning
// -20..20 in x gives a trunk spanning -2..2, with the full height kept.
constexpr float kTrunkNarrowing = 10.0f;
constexpr float kMaxTurn = 3.0f;
constexpr int kLeafSubset = 1;

Tree placeTree(const Engine& engine, const BoundsRecord& model, GridPosition at) {
    // Grid positions are scaled by the terrain spacing without rounding; with no terrains the tree
    // stands at height 0.
    const float x = at.x * engine.terrainSpacing;
    const float z = at.z * engine.terrainSpacing;
    const float y = engine.terrains ? engine.terrains->heightAt(x, z) : 0.0f;
    Tree tree;
    // The turn comes before the move, so each tree spins about its own base and then is placed.
    tree.world = math::matrixRotationY(randomRange(0.0f, kMaxTurn)) * math::matrixTranslation(x, y, z);
    tree.bounds = model;
    tree.bounds.update(tree.world);
    const auto narrowed = [](math::Vec3 p) { return math::Vec3{p.x / kTrunkNarrowing, p.y, p.z / kTrunkNarrowing}; };
    tree.trunk = BoundsRecord::fromBox(narrowed(model.localMin), narrowed(model.localMax), narrowed(model.localCentre),
                                       model.radius / kTrunkNarrowing);
    tree.trunk.update(tree.world);
    return tree;
}

// The trees are turned, so their boxes are measured by all eight world corners.
void enclose(Forest& forest) {
    // The box is seeded from a real corner rather than from zero, so front() needs at least one
    // tree; addForest calls this only when the list is not empty.
    math::Vec3 lo = forest.trees.front().bounds.worldCorners[0], hi = lo;
    for (const Tree& tree : forest.trees) {
        for (const math::Vec3& p : tree.bounds.worldCorners) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    forest.boxMin = lo;
    forest.boxMax = hi;
    forest.boxCorners = BoundsRecord::cornersOf(lo, hi);
}

}  // namespace

ForestManager::ForestManager(int capacity) : capacity_(std::max(capacity, 0)) {
    forests_.reserve(static_cast<std::size_t>(capacity_));
}

bool ForestManager::addForest(Engine& engine, std::string_view modelA, std::string_view modelB,
                              std::span<const GridPosition> positions, const ForestLook& look) {
    // When the manager is full or there is no model list, nothing is added and no slot is used.
    if (count() >= capacity_ || !engine.models) return false;
    Forest forest;
    forest.look = look;
    forest.modelA = engine.models->load(engine, modelA);
    forest.modelB = engine.models->load(engine, modelB);
    if (forest.modelA < 0 || forest.modelB < 0) return false;
    // Every tree's bounds and trunk come from model A's box, also when the tree is later drawn
    // with model B.
    const BoundsRecord& bounds = engine.models->model(forest.modelA)->bounds();
    forest.trees.reserve(positions.size());
    for (const GridPosition& at : positions) forest.trees.push_back(placeTree(engine, bounds, at));
    if (!forest.trees.empty()) enclose(forest);
    forests_.push_back(std::move(forest));
    return true;
}

int ForestManager::treeCount() const {
    int trees = 0;
    for (const Forest& forest : forests_) trees += static_cast<int>(forest.trees.size());
    return trees;
}

bool sphereHitsForestBox(const Forest& forest, math::Vec3 centre, float radius) {
    return !forest.trees.empty() && sphereHitsBox(centre, radius, forest.boxCorners);
}

bool sphereHitsAnyTrunk(const Forest& forest, math::Vec3 centre, float radius) {
    return std::any_of(forest.trees.begin(), forest.trees.end(), [&](const Tree& tree) {
        return sphereHitsBox(centre, radius, tree.trunk.worldCorners);
    });
}

bool ForestManager::sphereHitsBlockingTrunk(math::Vec3 centre, float radius) const {
    return std::any_of(forests_.begin(), forests_.end(), [&](const Forest& forest) {
        // The forest box is tested before the per-trunk loop, so a sphere far from a forest costs
        // one test instead of one per tree.
        return forest.look.blocks && sphereHitsForestBox(forest, centre, radius) &&
               sphereHitsAnyTrunk(forest, centre, radius);
    });
}

void ForestManager::drawTrees(const Engine& engine, Effect& effect) const {
    for (const Forest& forest : forests_) {
        if (!forest.trees.empty() && boxInFrustum(engine.frame.frustumPlanes, forest.boxMin, forest.boxMax)) {
            drawForest(engine, effect, forest);
        }
    }
}

// Model B stands in for distant trees and casts no shadow. Leaf cut-outs bind their texture in the
// shadow pass too, so the shadow map sees the holes between the leaves.
void ForestManager::drawForest(const Engine& engine, Effect& effect, const Forest& forest) const {
    gfx::Device* device = GraphicsDevice::instance().device();
    if (!device || !engine.models || !engine.textures || !engine.camera) return;
    const TextureList& textures = *engine.textures;
    const math::Vec3 eye = -engine.camera->position();
    // Squared lengths avoid a square root per tree: switchDistance 50 gives 2500, so a tree 40
    // units from the eye (1600) draws model A and one 60 away (3600) draws model B.
    const float switchSquared = forest.look.switchDistance * forest.look.switchDistance;
    const DrawContext draw = engine.drawContext();
    for (const Tree& tree : forest.trees) {
        // The sphere is tested at twice the bounds radius, so a tree at the edge of the view is
        // still drawn.
        if (!sphereInFrustum(engine.frame.frustumPlanes, tree.bounds.worldCentre, 2.0f * tree.bounds.radius)) continue;
        const bool nearEye = switchSquared > math::lengthSq(tree.position() - eye);
        if (engine.frame.shadowPass && !nearEye) continue;
        MaterialSet* model = engine.models->model(nearEye ? forest.modelA : forest.modelB);
        if (!model) continue;
        if (engine.frame.shadowPass) {
            effect.bindShadowCaster(draw, tree.world, nullptr, 0);
        } else {
            effect.bindTreeInstance(draw, tree.world);
        }
        // Each tree is drawn at full detail; this does nothing for a model without detail levels.
        model->setLevelOfDetail(1.0f);
        for (int s = 0; s < model->materialCount(); ++s) {
            const MaterialTextures& material = model->materials()[static_cast<std::size_t>(s)];
            effect.setBaseTexture(textures.colour(material.texture));
            if (!engine.frame.shadowPass) {
                // Only material subset 1 is flagged to the tree effect as leaves.
                effect.setLeafParameter(s == kLeafSubset ? 1.0f : 0.0f);
                if (model->hasLightmaps()) effect.setSecondTexture(textures.colour(material.lightmap));
            }
            effect.commitChanges();
            model->drawSubset(*device, s);
        }
    }
}
