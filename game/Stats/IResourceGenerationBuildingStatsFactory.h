#pragma once

#include <memory>

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseResourceGenerationBuildingSO.h"
#include "game/Stats/ResourceGenerationBuildingStatType.h"
#include "game/Stats/ResourceGenerationBuildingStats.h"
#include "game/Stats/StatsMediator.h"

namespace game {

class IResourceGenerationBuildingStatsFactory {
 public:
  virtual ~IResourceGenerationBuildingStatsFactory() = default;
  virtual std::shared_ptr<ResourceGenerationBuildingStats> Create(
      std::unique_ptr<StatsMediator<ResourceGenerationBuildingStatType>> mediator,
      engine::AssetRef<BaseResourceGenerationBuildingSO> baseStats) = 0;
};

}  // namespace game
