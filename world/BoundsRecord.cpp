/*
 * Holds a model's box, sphere centre and box corners in local space and carries them into world
 * space with a placement matrix. fromBox fills only the local half, so update must run with each
 * new placement before the world fields are read.
 */
#include "world/BoundsRecord.h"

#include "math/Transform.h"

BoundsRecord BoundsRecord::fromBox(math::Vec3 boxMin, math::Vec3 boxMax, math::Vec3 centre, float radius) {
    BoundsRecord record;
    record.localMin = boxMin;
    record.localMax = boxMax;
    record.localCentre = centre;
    record.radius = radius;
    record.localCorners = BoundsRecord::cornersOf(boxMin, boxMax);
    return record;
}

// The radius is not transformed, so under a scaling placement the world sphere keeps its local
// radius.
void BoundsRecord::update(const math::Matrix& world) {
    worldMin = math::vec3TransformCoord(localMin, world);
    worldMax = math::vec3TransformCoord(localMax, world);
    worldCentre = math::vec3TransformCoord(localCentre, world);
    for (std::size_t i = 0; i < worldCorners.size(); ++i) worldCorners[i] = math::vec3TransformCoord(localCorners[i], world);
}

// Corner i takes hi.z when bit 0 is set, hi.x for bit 1 and hi.y for bit 2; so z changes fastest,
// then x, then y.
std::array<math::Vec3, 8> BoundsRecord::cornersOf(math::Vec3 lo, math::Vec3 hi) {
    return {{{lo.x, lo.y, lo.z},
             {lo.x, lo.y, hi.z},
             {hi.x, lo.y, lo.z},
             {hi.x, lo.y, hi.z},
             {lo.x, hi.y, lo.z},
             {lo.x, hi.y, hi.z},
             {hi.x, hi.y, lo.z},
             {hi.x, hi.y, hi.z}}};
}
