/*
 * Gives the gathering-building family its own factory interface, with Create inherited unchanged.
 */
#pragma once

#include "game/Stats/GatheringBuildingStats.h"
#include "game/Stats/ILevelledStatsFactory.h"

namespace game {

class IGatheringBuildingStatsFactory : public ILevelledStatsFactory<GatheringBuildingStats> {};

}  // namespace game
