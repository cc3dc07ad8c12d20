#pragma once

#include "game/Stats/IResourceGenerationBuildingStatsFactory.h"
#include "game/Stats/LevelledStatsFactory.h"

namespace game {

// One per level, behind IResourceGenerationBuildingStatsFactory.
class ResourceGenerationBuildingStatsFactory final
    : public LevelledStatsFactory<ResourceGenerationBuildingStats, IResourceGenerationBuildingStatsFactory> {
 public:
  using LevelledStatsFactory::LevelledStatsFactory;
};

}  // namespace game
