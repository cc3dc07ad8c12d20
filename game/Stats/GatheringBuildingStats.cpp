#include "game/Stats/GatheringBuildingStats.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/Stats/LevelRules.h"

namespace game {

GatheringBuildingStats::GatheringBuildingStats(std::unique_ptr<StatsMediator<GatheringBuildingStatType>> mediator,
                                               engine::AssetRef<BaseGatheringBuildingStatsSO> baseStats)
    : mediator(mediator ? std::move(mediator) : std::make_unique<StatsMediator<GatheringBuildingStatType>>()),
      baseStats(std::move(baseStats)) {}

int GatheringBuildingStats::GathererCount() const {
  Query<GatheringBuildingStatType> query(GatheringBuildingStatType::GathererCount,
                                         baseStats ? static_cast<float>(baseStats->gathererCount) : 0.0f);
  mediator->PerformQuery(this, query);
  return engine::Mathf::ToIntClamped(query.value);
}

ResourcePrice GatheringBuildingStats::GetLevelUpCost() const {
  if (!baseStats) return {};
  return LevelRules::PriceOf(baseStats->GetUpgradesForLevel(currentLevel + 1));
}

const ResourcePrice& GatheringBuildingStats::GetPurchaseCost() const {
  static const ResourcePrice none;
  return baseStats ? baseStats->GetPurchaseCost() : none;
}

bool GatheringBuildingStats::HasLevelUp() const { return currentLevel < (baseStats ? baseStats->GetMaxLevel() : 0); }

void GatheringBuildingStats::LevelUp() {
  currentLevel += 1;
  if (!baseStats) return;
  for (const GatheringBuildingLevelUpgrade& row : baseStats->GetUpgradesForLevel(currentLevel)) {
    if (!row.statUpgrade) {
      engine::Log::Error("A level {} row of {} has no stat upgrade; it adds nothing.", currentLevel, baseStats->name());
      continue;
    }
    if (!statModifierFactory) {
      engine::Log::Error("{} has no stat modifier factory; the upgrades of level {} add nothing.", baseStats->name(),
                         currentLevel);
      break;
    }
    row.statUpgrade->ApplyStatToCharacter(*this, *statModifierFactory);
  }
}

void GatheringBuildingStats::InitializeWithLevel(int level) {
  const int target = LevelRules::ReplayTarget(level, currentLevel, baseStats ? baseStats->GetMaxLevel() : 0,
                                              baseStats ? baseStats->name() : std::string());
  while (currentLevel < target) LevelUp();
}

GatheringBuildingStats& GatheringBuildingStats::WithFactory(
    std::shared_ptr<IStatModifierFactory<GatheringBuildingStatType>> factory) {
  statModifierFactory = std::move(factory);
  return *this;
}

}  // namespace game
