/*
 * Keeps a resource-generation building's level and answers its stat and price questions from a
 * base asset plus modifiers. Each level-up turns the new level's rows into modifiers, and later
 * stat reads run the base value through the mediator that holds them. The modifier factory must be
 * given before levels are gained or replayed, since level-ups make their modifiers with it.
 */
#include "game/Stats/ResourceGenerationBuildingStats.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "game/Stats/LevelRules.h"

namespace game {

// In the initializers the parameter hides the member of the same name, so the null test reads the
// argument.
ResourceGenerationBuildingStats::ResourceGenerationBuildingStats(
    std::unique_ptr<StatsMediator<ResourceGenerationBuildingStatType>> mediator,
    engine::AssetRef<BaseResourceGenerationBuildingSO> baseStats)
    : mediator(mediator ? std::move(mediator) : std::make_unique<StatsMediator<ResourceGenerationBuildingStatType>>()),
      baseStats(std::move(baseStats)) {}

int ResourceGenerationBuildingStats::ResourcesOnWaveEndAmount() const {
  Query<ResourceGenerationBuildingStatType> query(
      ResourceGenerationBuildingStatType::ResourcesOnWaveEnd,
      baseStats ? static_cast<float>(baseStats->resourceOnWaveEndAmount) : 0.0f);
  // PerformQuery rewrites query.value in place: base 10 with a +2.9 modifier becomes 12.9, and 12
  // is returned.
  mediator->PerformQuery(this, query);
  return engine::Mathf::ToIntClamped(query.value);
}

ResourcePrice ResourceGenerationBuildingStats::GetLevelUpCost() const {
  return LevelRules::LevelUpCost(currentLevel, baseStats);
}

const ResourcePrice& ResourceGenerationBuildingStats::GetPurchaseCost() const {
  // Static, so the returned reference stays valid when there is no asset.
  static const ResourcePrice none;
  return baseStats ? baseStats->GetPurchaseCost() : none;
}

bool ResourceGenerationBuildingStats::HasLevelUp() const { return LevelRules::HasLevelUp(currentLevel, baseStats); }

void ResourceGenerationBuildingStats::LevelUp() {
  // Raised first, because the rows applied are those of the level just reached: going from 1 to 2
  // applies level 2's rows.
  currentLevel += 1;
  LevelRules::ApplyLevelRows(*this, baseStats, statModifierFactory, currentLevel);
}

void ResourceGenerationBuildingStats::InitializeWithLevel(int level) {
  LevelRules::ReplayToLevel(*this, level, baseStats);
}

ResourceGenerationBuildingStats& ResourceGenerationBuildingStats::WithFactory(
    std::shared_ptr<IStatModifierFactory<ResourceGenerationBuildingStatType>> factory) {
  statModifierFactory = std::move(factory);
  return *this;
}

}  // namespace game
