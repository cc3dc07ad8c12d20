/*
 * Keeps a gathering building's level and answers its worker count and prices. The count starts
 * from the base asset and passes through the mediator, which holds the modifiers that level-ups
 * add. The factory must be set before levelling for upgrades to take effect.
 */
#include "game/Stats/GatheringBuildingStats.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "game/Stats/LevelRules.h"

namespace game {

// In the initializers the names mean the parameters, not the members. A null mediator is replaced
// by a fresh one, so later calls use it without a test.
GatheringBuildingStats::GatheringBuildingStats(std::unique_ptr<StatsMediator<GatheringBuildingStatType>> mediator,
                                               engine::AssetRef<BaseGatheringBuildingStatsSO> baseStats)
    : mediator(mediator ? std::move(mediator) : std::make_unique<StatsMediator<GatheringBuildingStatType>>()),
      baseStats(std::move(baseStats)) {}

int GatheringBuildingStats::GathererCount() const {
  // Without an asset the base is 0, but modifiers are still asked.
  Query<GatheringBuildingStatType> query(GatheringBuildingStatType::GathererCount,
                                         baseStats ? static_cast<float>(baseStats->gathererCount) : 0.0f);
  mediator->PerformQuery(this, query);
  return engine::Mathf::ToIntClamped(query.value);
}

ResourcePrice GatheringBuildingStats::GetLevelUpCost() const {
  return LevelRules::LevelUpCost(currentLevel, baseStats);
}

const ResourcePrice& GatheringBuildingStats::GetPurchaseCost() const {
  // Static because the method returns a reference, which must outlive the call.
  static const ResourcePrice none;
  return baseStats ? baseStats->GetPurchaseCost() : none;
}

bool GatheringBuildingStats::HasLevelUp() const { return LevelRules::HasLevelUp(currentLevel, baseStats); }

void GatheringBuildingStats::LevelUp() {
  // Raised first, since the rows applied are those of the level just reached: going from 3 to 4
  // applies the rows of level 4.
  currentLevel += 1;
  LevelRules::ApplyLevelRows(*this, baseStats, statModifierFactory, currentLevel);
}

void GatheringBuildingStats::InitializeWithLevel(int level) {
  LevelRules::ReplayToLevel(*this, level, baseStats);
}

GatheringBuildingStats& GatheringBuildingStats::WithFactory(
    std::shared_ptr<IStatModifierFactory<GatheringBuildingStatType>> factory) {
  statModifierFactory = std::move(factory);
  return *this;
}

}  // namespace game
