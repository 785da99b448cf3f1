/*
 * Loads a level's static scenery from a token-by-token world file. loadWorld reads the detail
 * texture and the group count, then a WorldFileReader reads each group's header and its segments
 * in file order. Bounds are computed and groups_ replaced only after every group has read, so a
 * failed load leaves the previous groups in place. The object effect's constants are set last.
 */
#include "physics/WorldManager.h"

#include <algorithm>
#include <cstdlib>

#include "core/Content.h"
#include "core/HashManager.h"
#include "core/TextureList.h"
#include "core/TokenReader.h"
#include "math/Angles.h"
#include "math/Rotation.h"
#include "render/Effect.h"
#include "world/MaterialSet.h"
#include "world/ModelList.h"
#include "world/TerrainManager.h"

namespace {

// Segments reserved ahead of reading at most: the file's count is only a claim until they are read.
constexpr int kReserveLimit = 1024;

class WorldFileReader {
public:
    WorldFileReader(Content& content, const WorldLoad& level, TokenReader& in, float scale)
        : content_(content), level_(level), in_(in), scale_(scale) {}

    bool readGroup(int index, WorldGroup& group);

private:
    bool readSegment(const WorldGroup& group, WorldSegment& segment);
    // The member pointer picks which name table to search. Without tables the result is -1, the
    // same as an unset hitEffect or hitSound.
    int lookUp(NameTable HashManager::*table, const std::string& name) const {
        HashManager* tables = content_.nameTables();
        return tables ? (tables->*table).lookup(name) : -1;
    }

    Content& content_;
    const WorldLoad& level_;
    TokenReader& in_;
    float scale_;
};

bool WorldFileReader::readGroup(int index, WorldGroup& group) {
    // Running out of input before a group's count is what fails a file that claims more groups
    // than it holds.
    if (in_.atEnd()) return false;
    const int segmentCount = in_.readInt();
    if (segmentCount < 0) return false;
    group.index = index;
    group.offset.x = in_.readFloat();
    group.offset.y = in_.readFloat();
    group.offset.z = in_.readFloat();
    group.segments.reserve(static_cast<std::size_t>(std::min(segmentCount, kReserveLimit)));
    for (int s = 0; s < segmentCount; ++s) {
        WorldSegment segment;
        // One bad segment abandons the group, and loadWorld then drops everything read so far.
        if (!readSegment(group, segment)) return false;
        group.segments.push_back(segment);
    }
    return true;
}

// A segment whose model does not load fails the world: it would have no bounds to cull or collide by.
bool WorldFileReader::readSegment(const WorldGroup& group, WorldSegment& segment) {
    // A segment's fields in order: model name, yaw in degrees, x, y or "S", z, box-collision
    // switch, hit effect name, hit sound name, three threshold and fraction pairs, then the
    // enabled switch.
    const std::string modelName = in_.readToken();
    segment.model = level_.models->load(content_, modelName);
    const float yaw = in_.readFloat() * math::kRadiansPerDegree;
    // File coordinates are scaled and then shifted by the group's offset: with a scale of 2 and an
    // offset x of 100, a file value of 10 gives 120.
    const float x = in_.readFloat() * scale_ + group.offset.x;
    // The height is read as a token so that "S" can appear in its place. Any other text goes
    // through atof, which gives 0 for text that is not a number.
    const std::string yToken = in_.readToken();
    const float z = in_.readFloat() * scale_ + group.offset.z;
    // "S" stands the segment on the ground wherever it ends up, whatever the group's height.
    const float y = yToken == "S" ? (level_.terrains ? level_.terrains->heightAt(x, z) : 0.0f)
                                  : static_cast<float>(std::atof(yToken.c_str())) * scale_ + group.offset.y;
    // The rotation is built first and the translation row written after it, so the position itself
    // is not rotated by the yaw.
    segment.world = math::matrixRotationY(yaw);
    segment.world.m[3][0] = x;
    segment.world.m[3][1] = y;
    segment.world.m[3][2] = z;
    segment.boxCollision = in_.readSwitch();
    segment.hitEffect = lookUp(&HashManager::particleEffects, in_.readToken());
    segment.hitSound = lookUp(&HashManager::sounds, in_.readToken());
    for (DetailDistance& pair : segment.detail) {
        pair.threshold = in_.readFloat();
        pair.fraction = in_.readFloat();
    }
    segment.enabled = in_.readSwitch();
    // loadWorld later dereferences each segment's model without checking it, relying on this test.
    return level_.models->model(segment.model) != nullptr;
}

// The sky's cube and the detail texture reach the world-object effect once per loaded world.
void setObjectConstants(const WorldLoad& level, const TextureList& textures, int detailTexture) {
    // A level without an object effect still loads; it only skips the constants.
    if (!level.objectEffect) return;
    level.objectEffect->setWorldObjectConstants(level.draw, level.skyCube, textures.colour(detailTexture));
}

}  // namespace

bool WorldManager::loadWorld(Content& content, const WorldLoad& level, const std::string& name) {
    TextureList* textures = content.textureList();
    if (!level.models || !textures) return false;
    TokenReader in;
    // The file is looked up under the media "data" folder; if it cannot be opened, nothing is
    // changed.
    if (!in.open(content.mediaPath("data", name))) return false;
    detailTexture_ = textures->load(content, in.readToken());
    // The texture list reports a failed load as -1.
    if (detailTexture_ == -1) return false;

    const int groupCount = in.readInt();
    if (groupCount < 0) return false;
    WorldFileReader reader(content, level, in, scale_);
    std::vector<WorldGroup> groups;
    for (int g = 0; g < groupCount; ++g) {
        WorldGroup group;
        if (!reader.readGroup(g, group)) return false;
        groups.push_back(std::move(group));
    }
    // Bounds are computed only once the whole file has read, so no work is done for a load that
    // fails.
    for (WorldGroup& group : groups) {
        for (WorldSegment& segment : group.segments) {
            placeSegmentBounds(segment, level.models->model(segment.model)->bounds());
        }
        fitGroupBounds(group);
    }
    groups_ = std::move(groups);
    setObjectConstants(level, *textures, detailTexture_);
    return true;
}
