#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/reflect/AssetRef.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/LevelRules.h"
#include "game/Stats/Query.h"
#include "game/Stats/ResourcePrice.h"
#include "game/Stats/Stats.h"
#include "game/Stats/StatsMediator.h"

namespace game {

// What a levelled holder reads of its base-stats asset: the level table's rows and maximum, the purchase
// price and (for messages) the asset's name.
template <class B>
concept LevelledStatsAsset = requires(const B& base, int level) {
  base.GetUpgradesForLevel(level);
  { base.GetMaxLevel() } -> std::same_as<int>;
  { base.GetPurchaseCost() } -> std::same_as<const ResourcePrice&>;
  base.name();
};

// The levelled holder of one character, tower, unit or building: a level over a base-stats asset (TBase)
// whose level-table rows become modifiers of the stat enumeration TStat on the holder's own mediator. Every
// stat read is a fresh query of the base value through that mediator; nothing is cached here. A family's
// holder derives from it with itself as Self (WithFactory returns it) and adds the stats it asks for:
//
//   class GatheringBuildingStats
//       : public LevelledStats<GatheringBuildingStats, GatheringBuildingStatType, BaseGatheringBuildingStatsSO> {
//    public:
//     using LevelledStats::LevelledStats;
//     int GathererCount() const {
//       return AskWhole(GatheringBuildingStatType::GathererCount, &BaseGatheringBuildingStatsSO::gathererCount);
//     }
//   };
template <class Self, class TStat, LevelledStatsAsset TBase>
class LevelledStats : public Stats {
 public:
  using StatEnum = TStat;
  using BaseAsset = TBase;
  using ModifierFactory = IStatModifierFactory<TStat>;

  // No asset: every base value reads 0, and there are no levels.
  LevelledStats() : LevelledStats(nullptr, nullptr) {}
  // A null mediator is replaced by a fresh one; the holder keeps its mediator for life.
  LevelledStats(std::unique_ptr<StatsMediator<TStat>> mediator, engine::AssetRef<TBase> baseStats)
      : mediator(mediator ? std::move(mediator) : std::make_unique<StatsMediator<TStat>>()),
        baseStats(std::move(baseStats)) {}
  LevelledStats(const LevelledStats&) = delete;
  LevelledStats& operator=(const LevelledStats&) = delete;

  StatsMediator<TStat>& Mediator() const { return *mediator; }
  const engine::AssetRef<TBase>& BaseStats() const { return baseStats; }
  // Owned jointly with whoever gave it (see IStatModifierFactory); null until given.
  const std::shared_ptr<ModifierFactory>& GetStatModifierFactory() const { return statModifierFactory; }
  // Later level-ups make their modifiers with `factory`; without one they add none and log an error.
  Self& WithFactory(std::shared_ptr<ModifierFactory> factory) {
    statModifierFactory = std::move(factory);
    return static_cast<Self&>(*this);
  }

  ResourcePrice GetLevelUpCost() const override { return LevelRules::LevelUpCost(currentLevel, baseStats); }
  const ResourcePrice& GetPurchaseCost() const override {
    static const ResourcePrice none;
    return baseStats ? baseStats->GetPurchaseCost() : none;
  }
  bool HasLevelUp() const override { return LevelRules::HasLevelUp(currentLevel, baseStats); }
  // Next level: its rows' upgrades become modifiers. Does not test HasLevelUp.
  void LevelUp() override {
    currentLevel += 1;
    ApplyLevelRows();
  }

 protected:
  // Replays level-ups (the holder's own LevelUp) up to a saved level, never past the maximum level.
  void InitializeWithLevel(int level) { LevelRules::ReplayToLevel(*this, level, baseStats); }

  // The rows of the level just reached, their upgrades applied (see LevelRules::ApplyLevelRows).
  auto ApplyLevelRows() { return LevelRules::ApplyLevelRows(*this, baseStats, statModifierFactory, currentLevel); }

  // A stat: the asset's base value (0 without an asset) changed by the holder's modifiers.
  template <class Field>
  float Ask(TStat statType, Field TBase::*baseValue) const {
    Query<TStat> query(statType, baseStats ? static_cast<float>(baseStats.Get()->*baseValue) : 0.0f);
    mediator->PerformQuery(this, query);
    return query.value;
  }
  // A whole-number stat: the query result clamped to the int range and truncated toward zero.
  template <class Field>
  int AskWhole(TStat statType, Field TBase::*baseValue) const {
    return engine::Mathf::ToIntClamped(Ask(statType, baseValue));
  }

 private:
  std::shared_ptr<ModifierFactory> statModifierFactory;
  std::unique_ptr<StatsMediator<TStat>> mediator;
  engine::AssetRef<TBase> baseStats;
};

}  // namespace game
