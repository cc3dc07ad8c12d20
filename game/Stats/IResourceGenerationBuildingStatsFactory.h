#pragma once

#include "game/Stats/ResourceGenerationBuildingStats.h"
#include "game/Stats/ILevelledStatsFactory.h"

namespace game {

class IResourceGenerationBuildingStatsFactory : public ILevelledStatsFactory<ResourceGenerationBuildingStats> {};

}  // namespace game
