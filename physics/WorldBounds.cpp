/*
 * Derives world-space boxes for culling and collision. placeSegmentBounds carries a model's bounds
 * by the segment's matrix and boxes its world corners into extentMin and extentMax. fitGroupBounds
 * then builds the group's record from those extents, so every segment must be placed before its
 * group is fitted.
 */
#include <algorithm>

#include "physics/WorldManager.h"

namespace {

math::Vec3 lowest(math::Vec3 a, math::Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
math::Vec3 highest(math::Vec3 a, math::Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

}  // namespace

// Squares are compared, so no square root is taken. For example, with pairs (300, 0.25), (150,
// 0.5), (50, 1) at distance 100, the squared distance 10000 passes 90000 and 22500 but not 2500,
// so the result is 0.5.
float WorldSegment::detailFraction(float distanceSquared) const {
    float fraction = detail[0].fraction;
    for (const DetailDistance& pair : detail) {
        if (pair.threshold * pair.threshold >= distanceSquared) fraction = pair.fraction;
    }
    return fraction;
}

void placeSegmentBounds(WorldSegment& segment, const BoundsRecord& modelBounds) {
    segment.bounds = modelBounds;
    segment.bounds.update(segment.world);
    // Both ends start at a real corner rather than at zero, so a segment placed far from the
    // origin is not stretched back to it.
    segment.extentMin = segment.extentMax = segment.bounds.worldCorners[0];
    for (const math::Vec3& corner : segment.bounds.worldCorners) {
        segment.extentMin = lowest(segment.extentMin, corner);
        segment.extentMax = highest(segment.extentMax, corner);
    }
}

// The extents stand in for the record's unsorted world box here, so that a turned segment still
// lies inside its group's box.
void fitGroupBounds(WorldGroup& group) {
    math::Vec3 high;
    for (const WorldSegment& segment : group.segments) high = highest(high, segment.extentMax);
    math::Vec3 low = high;
    for (const WorldSegment& segment : group.segments) low = lowest(low, segment.extentMin);
    const math::Vec3 pad{WorldManager::kGroupPadding, WorldManager::kGroupPadding, WorldManager::kGroupPadding};
    BoundsRecord& bounds = group.bounds;
    bounds.localMin = low - pad;
    bounds.localMax = high + pad;
    bounds.localCorners = BoundsRecord::cornersOf(low, high);
    bounds.localCentre = (low + high) * 0.5f;
    // Half the diagonal of the unpadded box: a box from 0 to (6, 0, 8) gives a radius of 5.
    bounds.radius = math::length(high - low) * 0.5f;
    bounds.update(math::matrixIdentity());
}
