#pragma once

#include <memory>

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseResourceGenerationBuildingSO.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/ResourceGenerationBuildingStatType.h"
#include "game/Stats/Stats.h"
#include "game/Stats/StatsMediator.h"

namespace game {

// Level and purchase rules of a resource-generation building.
class ResourceGenerationBuildingStats : public Stats {
 public:
  // A null mediator is replaced by a fresh one.
  ResourceGenerationBuildingStats(std::unique_ptr<StatsMediator<ResourceGenerationBuildingStatType>> mediator,
                                  engine::AssetRef<BaseResourceGenerationBuildingSO> baseStats);
  ResourceGenerationBuildingStats(const ResourceGenerationBuildingStats&) = delete;
  ResourceGenerationBuildingStats& operator=(const ResourceGenerationBuildingStats&) = delete;

  StatsMediator<ResourceGenerationBuildingStatType>& Mediator() const { return *mediator; }
  const engine::AssetRef<BaseResourceGenerationBuildingSO>& BaseStats() const { return baseStats; }
  const std::shared_ptr<IStatModifierFactory<ResourceGenerationBuildingStatType>>& GetStatModifierFactory() const {
    return statModifierFactory;
  }

  // Units paid when a wave ends: the query result clamped to the int range and truncated toward zero.
  int ResourcesOnWaveEndAmount() const;
  // Always 0: nothing raises side upgrades.
  int SideUpgradesLevel() const { return currentSideUpgradesLevel; }

  ResourcePrice GetLevelUpCost() const override;
  const ResourcePrice& GetPurchaseCost() const override;
  bool HasLevelUp() const override;
  // Next level: its rows' upgrades become modifiers. No experience, no callback.
  void LevelUp() override;
  // Replays level-ups up to a saved level, never past the maximum level.
  void InitializeWithLevel(int level);
  ResourceGenerationBuildingStats& WithFactory(
      std::shared_ptr<IStatModifierFactory<ResourceGenerationBuildingStatType>> factory);

 private:
  std::shared_ptr<IStatModifierFactory<ResourceGenerationBuildingStatType>> statModifierFactory;
  std::unique_ptr<StatsMediator<ResourceGenerationBuildingStatType>> mediator;
  engine::AssetRef<BaseResourceGenerationBuildingSO> baseStats;
  int currentSideUpgradesLevel = 0;
};

}  // namespace game
