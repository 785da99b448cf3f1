/*
 * Gives each list the configured maximum for its kind; terrains get no shadow list.
 */
#include "engine/VisibilityLists.h"

#include "engine/Configuration.h"

VisibilityLists::VisibilityLists(const Configuration& config)
    : visibleSegments(config.maxSegments),
      shadowSegments(config.maxSegments),
      visiblePawns(config.maxPawns),
      shadowPawns(config.maxPawns),
      visibleTerrains(config.maxTerrains) {}
