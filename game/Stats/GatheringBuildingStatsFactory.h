#pragma once

#include <memory>

#include "engine/di/Resolver.h"
#include "game/Stats/IGatheringBuildingStatsFactory.h"
#include "game/Stats/IStatModifierFactory.h"

namespace game {

// One per level, behind IGatheringBuildingStatsFactory.
class GatheringBuildingStatsFactory final : public IGatheringBuildingStatsFactory {
 public:
  // Container-made: the modifier factory comes from the same scope.
  explicit GatheringBuildingStatsFactory(engine::Resolver& resolver)
      : statModifierFactory(
            ShareStatModifierFactory(resolver.Resolve<IStatModifierFactory<GatheringBuildingStatType>>())) {}
  explicit GatheringBuildingStatsFactory(
      std::shared_ptr<IStatModifierFactory<GatheringBuildingStatType>> statModifierFactory)
      : statModifierFactory(std::move(statModifierFactory)) {}

  std::shared_ptr<GatheringBuildingStats> Create(std::unique_ptr<StatsMediator<GatheringBuildingStatType>> mediator,
                                                 engine::AssetRef<BaseGatheringBuildingStatsSO> baseStats) override {
    auto stats = std::make_shared<GatheringBuildingStats>(std::move(mediator), std::move(baseStats));
    stats->WithFactory(statModifierFactory);
    return stats;
  }

 private:
  std::shared_ptr<IStatModifierFactory<GatheringBuildingStatType>> statModifierFactory;
};

}  // namespace game
