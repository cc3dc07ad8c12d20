#pragma once

#include <memory>

#include "engine/di/Resolver.h"
#include "game/Stats/IResourceGenerationBuildingStatsFactory.h"
#include "game/Stats/IStatModifierFactory.h"

namespace game {

// One per level, behind IResourceGenerationBuildingStatsFactory.
class ResourceGenerationBuildingStatsFactory final : public IResourceGenerationBuildingStatsFactory {
 public:
  // Container-made: the modifier factory comes from the same scope.
  explicit ResourceGenerationBuildingStatsFactory(engine::Resolver& resolver)
      : statModifierFactory(
            ShareStatModifierFactory(resolver.Resolve<IStatModifierFactory<ResourceGenerationBuildingStatType>>())) {}
  explicit ResourceGenerationBuildingStatsFactory(
      std::shared_ptr<IStatModifierFactory<ResourceGenerationBuildingStatType>> statModifierFactory)
      : statModifierFactory(std::move(statModifierFactory)) {}

  std::shared_ptr<ResourceGenerationBuildingStats> Create(
      std::unique_ptr<StatsMediator<ResourceGenerationBuildingStatType>> mediator,
      engine::AssetRef<BaseResourceGenerationBuildingSO> baseStats) override {
    auto stats = std::make_shared<ResourceGenerationBuildingStats>(std::move(mediator), std::move(baseStats));
    stats->WithFactory(statModifierFactory);
    return stats;
  }

 private:
  std::shared_ptr<IStatModifierFactory<ResourceGenerationBuildingStatType>> statModifierFactory;
};

}  // namespace game
