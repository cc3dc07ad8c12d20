#pragma once

#include "game/Stats/IGatheringBuildingStatsFactory.h"
#include "game/Stats/LevelledStatsFactory.h"

namespace game {

// One per level, behind IGatheringBuildingStatsFactory.
class GatheringBuildingStatsFactory final
    : public LevelledStatsFactory<GatheringBuildingStats, IGatheringBuildingStatsFactory> {
 public:
  using LevelledStatsFactory::LevelledStatsFactory;
};

}  // namespace game
