/*
 * Sizes each visibility list once, from the configuration's maximum counts of segments, pawns and
 * terrains.
 */
#include "core/VisibilityLists.h"

#include "core/Configuration.h"

VisibilityLists::VisibilityLists(const Configuration& config)
    : visibleSegments(config.maxSegments),
      shadowSegments(config.maxSegments),
      visiblePawns(config.maxPawns),
      shadowPawns(config.maxPawns),
      visibleTerrains(config.maxTerrains) {}
