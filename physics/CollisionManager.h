#pragma once

#include <array>

#include "actors/Player.h"
#include "math/Vector.h"

class ForestManager;
class ModelList;
class PawnList;
class PhysicsManager;
class TerrainManager;
class WorldManager;

// What keeping the player out of the level reads and moves, gathered by the Engine: a part the level
// lacks is null.
struct CollisionScene {
    Player* player = nullptr;
    const PawnList* pawns = nullptr;
    const ForestManager* forests = nullptr;  // null until the level's foliage has loaded
    PhysicsManager* physics = nullptr;
    const WorldManager* world = nullptr;
    const ModelList* models = nullptr;
    const TerrainManager* terrains = nullptr;
};

// Keeps the player out of pawns, trees and the world's segments, and lets the player shove physics
// objects. Not a solver: a blocked move is cancelled for the frame, and a player found standing inside
// a segment is put back on an earlier position of its history.
class CollisionManager {
public:
    static constexpr int kMaxTerrains = 4;
    static constexpr int kMaxSegments = 8;
    // How far back through the history a rewind may look before it gives up on a clear position.
    static constexpr int kBoxRewindSteps = 200;
    static constexpr int kTriangleRewindSteps = 100;

    // A world segment near the player, by group, segment within the group and model.
    struct SegmentCandidate {
        int group = 0;
        int segment = 0;
        int model = -1;
    };

    void clear();
    // Each is ignored once its table is full.
    void addTerrain(int index);
    void addSegment(int group, int segment, int model);

    // The player is about to move to `predicted` with `velocity`. On contact the player's velocity is
    // cleared, or the player is rewound, or the touched physics object is pushed; else nothing changes.
    // Says which of these it was. Does nothing in a level without a player.
    Player::Contact resolve(const CollisionScene& scene, math::Vec3 predicted, math::Vec3 velocity, float radius) const;

    int terrainCount() const { return terrainCount_; }
    int terrain(int index) const { return terrains_[index]; }
    int segmentCount() const { return segmentCount_; }
    const SegmentCandidate& segment(int index) const { return segments_[index]; }

private:
    std::array<int, kMaxTerrains> terrains_{};
    int terrainCount_ = 0;
    std::array<SegmentCandidate, kMaxSegments> segments_{};
    int segmentCount_ = 0;
};

// The game frame's gathering step: clears the candidates, then adds every terrain and every world
// segment whose box the player's sphere touches, group by group. Nothing without a player.
void gatherCollisionCandidates(CollisionManager& collision, const CollisionScene& scene);
// The same around another place of the player's sphere: where a step of its move would take it.
void gatherCollisionCandidates(CollisionManager& collision, const CollisionScene& scene, math::Vec3 centre);
