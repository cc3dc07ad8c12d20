/*
 * Gives the generation-building family its own factory interface, with Create inherited unchanged.
 */
#pragma once

#include "game/Stats/ILevelledStatsFactory.h"
#include "game/Stats/ResourceGenerationBuildingStats.h"

namespace game {

class IResourceGenerationBuildingStatsFactory : public ILevelledStatsFactory<ResourceGenerationBuildingStats> {};

}  // namespace game
