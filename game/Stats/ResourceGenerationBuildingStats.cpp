#include "game/Stats/ResourceGenerationBuildingStats.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/Stats/LevelRules.h"

namespace game {

ResourceGenerationBuildingStats::ResourceGenerationBuildingStats(
    std::unique_ptr<StatsMediator<ResourceGenerationBuildingStatType>> mediator,
    engine::AssetRef<BaseResourceGenerationBuildingSO> baseStats)
    : mediator(mediator ? std::move(mediator) : std::make_unique<StatsMediator<ResourceGenerationBuildingStatType>>()),
      baseStats(std::move(baseStats)) {}

int ResourceGenerationBuildingStats::ResourcesOnWaveEndAmount() const {
  Query<ResourceGenerationBuildingStatType> query(
      ResourceGenerationBuildingStatType::ResourcesOnWaveEnd,
      baseStats ? static_cast<float>(baseStats->resourceOnWaveEndAmount) : 0.0f);
  mediator->PerformQuery(this, query);
  return engine::Mathf::ToIntClamped(query.value);
}

ResourcePrice ResourceGenerationBuildingStats::GetLevelUpCost() const {
  if (!baseStats) return {};
  return LevelRules::PriceOf(baseStats->GetUpgradesForLevel(currentLevel + 1));
}

const ResourcePrice& ResourceGenerationBuildingStats::GetPurchaseCost() const {
  static const ResourcePrice none;
  return baseStats ? baseStats->GetPurchaseCost() : none;
}

bool ResourceGenerationBuildingStats::HasLevelUp() const {
  return currentLevel < (baseStats ? baseStats->GetMaxLevel() : 0);
}

void ResourceGenerationBuildingStats::LevelUp() {
  currentLevel += 1;
  if (!baseStats) return;
  for (const ResourceGenerationBuildingLevelUpgrade& row : baseStats->GetUpgradesForLevel(currentLevel)) {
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

void ResourceGenerationBuildingStats::InitializeWithLevel(int level) {
  const int target = LevelRules::ReplayTarget(level, currentLevel, baseStats ? baseStats->GetMaxLevel() : 0,
                                              baseStats ? baseStats->name() : std::string());
  while (currentLevel < target) LevelUp();
}

ResourceGenerationBuildingStats& ResourceGenerationBuildingStats::WithFactory(
    std::shared_ptr<IStatModifierFactory<ResourceGenerationBuildingStatType>> factory) {
  statModifierFactory = std::move(factory);
  return *this;
}

}  // namespace game
