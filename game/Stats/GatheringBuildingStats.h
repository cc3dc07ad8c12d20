#pragma once

#include <memory>

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseGatheringBuildingStatsSO.h"
#include "game/Stats/GatheringBuildingStatType.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/Stats.h"
#include "game/Stats/StatsMediator.h"

namespace game {

// Level and purchase rules of a gathering building.
class GatheringBuildingStats : public Stats {
 public:
  // A null mediator is replaced by a fresh one.
  GatheringBuildingStats(std::unique_ptr<StatsMediator<GatheringBuildingStatType>> mediator,
                         engine::AssetRef<BaseGatheringBuildingStatsSO> baseStats);
  GatheringBuildingStats(const GatheringBuildingStats&) = delete;
  GatheringBuildingStats& operator=(const GatheringBuildingStats&) = delete;

  StatsMediator<GatheringBuildingStatType>& Mediator() const { return *mediator; }
  const engine::AssetRef<BaseGatheringBuildingStatsSO>& BaseStats() const { return baseStats; }
  const std::shared_ptr<IStatModifierFactory<GatheringBuildingStatType>>& GetStatModifierFactory() const {
    return statModifierFactory;
  }

  // The workers to keep: the query result clamped to the int range and truncated toward zero.
  int GathererCount() const;

  ResourcePrice GetLevelUpCost() const override;
  const ResourcePrice& GetPurchaseCost() const override;
  bool HasLevelUp() const override;
  // Next level: its rows' upgrades become modifiers. No experience, no callback.
  void LevelUp() override;
  // Replays level-ups up to a saved level, never past the maximum level.
  void InitializeWithLevel(int level);
  GatheringBuildingStats& WithFactory(std::shared_ptr<IStatModifierFactory<GatheringBuildingStatType>> factory);

 private:
  std::shared_ptr<IStatModifierFactory<GatheringBuildingStatType>> statModifierFactory;
  std::unique_ptr<StatsMediator<GatheringBuildingStatType>> mediator;
  engine::AssetRef<BaseGatheringBuildingStatsSO> baseStats;
};

}  // namespace game
