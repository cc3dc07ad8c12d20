#pragma once

#include <memory>

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseGatheringBuildingStatsSO.h"
#include "game/Stats/GatheringBuildingStatType.h"
#include "game/Stats/GatheringBuildingStats.h"
#include "game/Stats/StatsMediator.h"

namespace game {

class IGatheringBuildingStatsFactory {
 public:
  virtual ~IGatheringBuildingStatsFactory() = default;
  virtual std::shared_ptr<GatheringBuildingStats> Create(
      std::unique_ptr<StatsMediator<GatheringBuildingStatType>> mediator,
      engine::AssetRef<BaseGatheringBuildingStatsSO> baseStats) = 0;
};

}  // namespace game
