#pragma once

#include "game/Stats/BaseGatheringBuildingStatsSO.h"
#include "game/Stats/GatheringBuildingStatType.h"
#include "game/Stats/LevelledStats.h"

namespace game {

// Level and purchase rules of a gathering building. A level-up only adds its rows' modifiers: no experience,
// no callback.
class GatheringBuildingStats
    : public LevelledStats<GatheringBuildingStats, GatheringBuildingStatType, BaseGatheringBuildingStatsSO> {
 public:
  using LevelledStats::InitializeWithLevel;
  using LevelledStats::LevelledStats;

  // The workers to keep: the query result clamped to the int range and truncated toward zero.
  int GathererCount() const {
    return AskWhole(GatheringBuildingStatType::GathererCount, &BaseGatheringBuildingStatsSO::gathererCount);
  }
};

}  // namespace game
