#pragma once

#include <array>
#include <string>
#include <vector>

#include "math/Matrix.h"
#include "math/Vector.h"
#include "render/DrawContext.h"
#include "world/BoundsRecord.h"

class Content;
class Effect;
class ModelList;
class TerrainManager;

namespace gfx {
class CubeTexture;
}

// What the world file is read against, gathered by the Engine: the level's models, the terrains a
// segment is stood on, and what the world-object effect's constants come from. A part the level
// lacks is null.
struct WorldLoad {
    ModelList* models = nullptr;
    const TerrainManager* terrains = nullptr;
    Effect* objectEffect = nullptr;  // the effect the world's objects draw with
    DrawContext draw;
    const gfx::CubeTexture* skyCube = nullptr;
};

// One (distance, face fraction) pair of a segment's level-of-detail rule.
struct DetailDistance {
    float threshold = 0.0f;
    float fraction = 1.0f;
};

// One static model placed in the world with a yaw and a position.
struct WorldSegment {
    BoundsRecord bounds;  // the model's bounds carried by `world`
    // The axis-aligned box around the world corners: unlike the record's two transformed points it
    // holds the whole model under any yaw, so culling never drops a segment that shows.
    math::Vec3 extentMin, extentMax;
    math::Matrix world = math::matrixIdentity();  // RotationY(yaw), translation row = position
    int model = -1;
    bool boxCollision = false;
    int hitEffect = -1;
    int hitSound = -1;
    // In the order the rule tests them: the far pair (also the default), the middle, the near.
    std::array<DetailDistance, 3> detail{};
    bool enabled = false;

    math::Vec3 position() const { return {world.m[3][0], world.m[3][1], world.m[3][2]}; }
    // The face fraction at squared distance `distanceSquared`: the first pair's by default, then
    // each pair in order whose threshold reaches that far overrides it, so the last match wins.
    float detailFraction(float distanceSquared) const;
};

// Segments culled and gathered together. The record's world box is the segments' box padded by 128
// on every side (for view culling); its world corners fit the segments exactly (for collision).
struct WorldGroup {
    BoundsRecord bounds;
    int index = 0;
    math::Vec3 offset;
    std::vector<WorldSegment> segments;

    int segmentCount() const { return static_cast<int>(segments.size()); }
};

// The level's static scenery, read from its world file.
class WorldManager {
public:
    static constexpr float kGroupPadding = 128.0f;

    explicit WorldManager(float scale) : scale_(scale) {}

    // Reads "data/<name>": the detail texture into the level's textures, then the groups and their
    // segments. False when there are no models or textures, the file cannot be opened, the detail
    // texture or a segment's model cannot be loaded, a count is negative, or the file ends before its
    // last group. Afterwards the world-object effect gets its constants.
    bool loadWorld(Content& content, const WorldLoad& level, const std::string& name);

    int groupCount() const { return static_cast<int>(groups_.size()); }
    const WorldGroup& group(int index) const { return groups_[index]; }
    const std::vector<WorldGroup>& groups() const { return groups_; }
    int detailTexture() const { return detailTexture_; }
    float scale() const { return scale_; }

private:
    std::vector<WorldGroup> groups_;
    int detailTexture_ = -1;
    float scale_;
};

// The segment's bounds: its model's local record carried into the world by the segment's matrix.
void placeSegmentBounds(WorldSegment& segment, const BoundsRecord& modelBounds);

// The group's record from its placed segments: per axis the largest segment maximum, starting from
// 0, and the smallest minimum, starting from those maxima. Local box = that box padded by
// kGroupPadding; local corners = the unpadded box; placed with the identity.
void fitGroupBounds(WorldGroup& group);
