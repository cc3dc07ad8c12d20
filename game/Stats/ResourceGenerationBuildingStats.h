#pragma once

#include "game/Stats/BaseResourceGenerationBuildingSO.h"
#include "game/Stats/LevelledStats.h"
#include "game/Stats/ResourceGenerationBuildingStatType.h"

namespace game {

// Level and purchase rules of a resource-generation building. A level-up only adds its rows' modifiers: no
// experience, no callback.
class ResourceGenerationBuildingStats
    : public LevelledStats<ResourceGenerationBuildingStats, ResourceGenerationBuildingStatType,
                           BaseResourceGenerationBuildingSO> {
 public:
  using LevelledStats::InitializeWithLevel;
  using LevelledStats::LevelledStats;

  // Units paid when a wave ends: the query result clamped to the int range and truncated toward zero.
  int ResourcesOnWaveEndAmount() const {
    return AskWhole(ResourceGenerationBuildingStatType::ResourcesOnWaveEnd,
                    &BaseResourceGenerationBuildingSO::resourceOnWaveEndAmount);
  }
  // Always 0: nothing raises side upgrades.
  int SideUpgradesLevel() const { return currentSideUpgradesLevel; }

 private:
  int currentSideUpgradesLevel = 0;
};

}  // namespace game
