#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "math/Matrix.h"
#include "math/Vector.h"
#include "world/BoundsRecord.h"

class Effect;
class Engine;

// One tree of a forest: where it stands and how far it reaches. The trunk box is the model's box
// narrowed to a tenth in x and z; it is what stops the player and what bullets and pawns hit.
struct Tree {
    math::Matrix world = math::matrixIdentity();
    BoundsRecord bounds;
    BoundsRecord trunk;
    math::Vec3 position() const { return {world.m[3][0], world.m[3][1], world.m[3][2]}; }
};

// A grid position of the foliage file, in terrain squares.
struct GridPosition {
    float x = 0.0f;
    float z = 0.0f;
};

// What a forest record says besides its trees.
struct ForestLook {
    bool blocks = false;      // stops the player and counts for pawns hitting trees
    int particleEffect = -1;  // played where a projectile hits one of its trees
    int sound = -1;
    float switchDistance = 0.0f;  // nearer than this a tree draws model A, further model B
};

// Trees of two models scattered over the first terrain: model A near the eye (and in the shadow
// maps), model B further away.
struct Forest {
    ForestLook look;
    int modelA = -1;
    int modelB = -1;
    std::vector<Tree> trees;
    // The union of the trees' boxes.
    math::Vec3 boxMin, boxMax;
    std::array<math::Vec3, 8> boxCorners{};
};

// The level's forests, one per record of the foliage file.
class ForestManager {
public:
    explicit ForestManager(int capacity);

    // Loads both models through the model list and places a tree at each grid position, turned by a
    // random angle and standing on the first terrain. False, with the slot left empty, when either
    // model fails or the manager is full.
    bool addForest(Engine& engine, std::string_view modelA, std::string_view modelB,
                   std::span<const GridPosition> positions, const ForestLook& look);

    int count() const { return static_cast<int>(forests_.size()); }
    int capacity() const { return capacity_; }
    const Forest& forest(int index) const { return forests_[static_cast<std::size_t>(index)]; }
    int treeCount() const;

    // Whether a sphere touches the box and a trunk of a blocking forest: what stops the player and
    // what a pawn's "HitTree" asks.
    bool sphereHitsBlockingTrunk(math::Vec3 centre, float radius) const;

    // Every forest whose box the view planes see. Outside the shadow pass the caller has begun the
    // tree effect and passes it; in the shadow pass `effect` is the shadow-map effect.
    void drawTrees(const Engine& engine, Effect& effect) const;

private:
    void drawForest(const Engine& engine, Effect& effect, const Forest& forest) const;

    int capacity_;
    std::vector<Forest> forests_;
};

// The two tests of everything that runs into trees: first the forest's box, then the trunks (the
// callers use different radii for the two).
bool sphereHitsForestBox(const Forest& forest, math::Vec3 centre, float radius);
bool sphereHitsAnyTrunk(const Forest& forest, math::Vec3 centre, float radius);
