#include "physics/CollisionManager.h"

#include "actors/PawnList.h"
#include "actors/Player.h"
#include "core/Frustum.h"
#include "world/ModelList.h"
#include "physics/PhysicsManager.h"
#include "physics/WorldManager.h"
#include "world/ForestManager.h"
#include "world/MaterialSet.h"

namespace {

// The player's history is a ring of Player::kHistoryLength positions.
constexpr int kLastHistorySlot = Player::kHistoryLength - 1;

bool touchesPawn(const CollisionScene& scene, math::Vec3 p, float radius) {
    if (!scene.pawns) return false;
    const PawnList& pawns = *scene.pawns;
    for (int i = 0; i < pawns.count(); ++i) {
        const Pawn& pawn = pawns.pawn(i);
        // A deactivated pawn still stands in the way; only the collide flag lets the player through.
        if (pawn.collide && spheresOverlap(p, radius / 2.0f, pawn.worldSphereCentre(), pawn.radius())) return true;
    }
    return false;
}

bool touchesTree(const CollisionScene& scene, math::Vec3 p, float radius) {
    return scene.forests && scene.forests->sphereHitsBlockingTrunk(p, radius);
}

// The first object the player's half sphere touches takes the push factor's share of the player's
// velocity each time the player runs into it. The share is not scaled down by the frame time: as a
// nudge of a tenth of one frame's move it stayed below what the ground's friction takes back in
// that frame, and no crate ever moved. Contact bounds it instead: an object that moves away faster
// than the player walks is not touched again.
bool pushesObject(const CollisionScene& scene, math::Vec3 p, math::Vec3 v, float radius) {
    if (!scene.physics || !scene.player) return false;
    PhysicsManager& physics = *scene.physics;
    for (int i = 0; i < physics.objectCount(); ++i) {
        if (!sphereHitsBox(p, radius / 2.0f, physics.object(i).bounds.worldCorners)) continue;
        physics.push(i, v * scene.player->pushFactor);
        return true;
    }
    return false;
}

// Whether a sphere touches one segment: by its box when the segment asks for it, else by the triangles
// of its model placed where the segment stands.
class SegmentContact {
public:
    SegmentContact(const WorldSegment& segment, MaterialSet* model, float radius)
        : segment_(segment), model_(model), radius_(radius) {
        if (!segment_.boxCollision && model_) model_->setTransform(segment_.world);
    }

    bool at(math::Vec3 centre) const {
        if (segment_.boxCollision) return sphereHitsBox(centre, radius_, segment_.bounds.worldCorners);
        return model_ && model_->sphereCollision(centre, radius_);
    }
    int rewindLimit() const {
        return segment_.boxCollision ? CollisionManager::kBoxRewindSteps : CollisionManager::kTriangleRewindSteps;
    }

private:
    const WorldSegment& segment_;
    MaterialSet* model_;
    float radius_;
};

// Walks back through the history from the position stored this frame to the first that is clear, or
// gives up after the limit on the last one looked at.
math::Vec3 clearHistoryPosition(const Player& player, const SegmentContact& contact) {
    int slot = player.historyIndex;
    math::Vec3 q;
    for (int tried = 1;; ++tried) {
        q = player.positionHistory[slot];
        slot = slot == 0 ? kLastHistorySlot : slot - 1;
        if (tried > contact.rewindLimit() || !contact.at(q)) return q;
    }
}

const WorldSegment* segmentOf(const WorldManager* world, const CollisionManager::SegmentCandidate& candidate) {
    if (!world || candidate.group < 0 || candidate.group >= world->groupCount()) return nullptr;
    const WorldGroup& group = world->group(candidate.group);
    if (candidate.segment < 0 || candidate.segment >= group.segmentCount()) return nullptr;
    return &group.segments[static_cast<std::size_t>(candidate.segment)];
}

}  // namespace

void CollisionManager::clear() {
    terrainCount_ = 0;
    segmentCount_ = 0;
}

void CollisionManager::addTerrain(int index) {
    if (terrainCount_ < kMaxTerrains) terrains_[static_cast<std::size_t>(terrainCount_++)] = index;
}

void CollisionManager::addSegment(int group, int segment, int model) {
    if (segmentCount_ < kMaxSegments) segments_[static_cast<std::size_t>(segmentCount_++)] = {group, segment, model};
}

// The first contact decides: pawns, trees, physics objects, then the gathered segments in order.
Player::Contact CollisionManager::resolve(const CollisionScene& scene, math::Vec3 predicted, math::Vec3 velocity,
                                          float radius) const {
    Player* player = scene.player;
    if (!player) return Player::Contact::kNone;
    if (touchesPawn(scene, predicted, radius) || touchesTree(scene, predicted, radius)) {
        player->setVelocity({});
        return Player::Contact::kBlocked;
    }
    if (pushesObject(scene, predicted, velocity, radius)) {
        player->setVelocity({});
        return Player::Contact::kShoved;
    }
    for (int k = 0; k < segmentCount_; ++k) {
        const SegmentCandidate& candidate = segments_[static_cast<std::size_t>(k)];
        const WorldSegment* segment = segmentOf(scene.world, candidate);
        if (!segment) continue;
        const SegmentContact contact(*segment, scene.models ? scene.models->model(segment->model) : nullptr, radius);
        if (!contact.at(predicted)) continue;
        // A moving player is held where it is; one already inside without moving is put back.
        if (velocity == math::Vec3{}) player->setPosition(clearHistoryPosition(*player, contact));
        player->setVelocity({});
        return Player::Contact::kWall;
    }
    return Player::Contact::kNone;
}
