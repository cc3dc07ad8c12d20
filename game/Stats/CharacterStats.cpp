#include "game/Stats/CharacterStats.h"

#include <utility>

#include "game/Stats/LevelRules.h"

namespace game {

CharacterStats::CharacterStats() : mediator(std::make_unique<StatsMediator<>>()) {}

CharacterStats::CharacterStats(std::unique_ptr<StatsMediator<>> mediator,
                               engine::AssetRef<BaseCharacterStats> baseStats)
    : mediator(mediator ? std::move(mediator) : std::make_unique<StatsMediator<>>()), baseStats(std::move(baseStats)) {}

float CharacterStats::Ask(StatType statType, float baseValue) const {
  Query<> query(statType, baseValue);
  mediator->PerformQuery(this, query);
  return query.value;
}

float CharacterStats::Damage() const { return Ask(StatType::Damage, baseStats ? baseStats->damage : 0.0f); }
float CharacterStats::Health() const { return Ask(StatType::Health, baseStats ? baseStats->health : 0.0f); }
float CharacterStats::AreaModifier() const { return Ask(StatType::Area, baseStats ? baseStats->area : 0.0f); }
float CharacterStats::AbilityHaste() const {
  return Ask(StatType::AbilityHaste, baseStats ? baseStats->abilityHaste : 0.0f);
}

ResourcePrice CharacterStats::GetLevelUpCost() const {
  return LevelRules::LevelUpCost(currentLevel, baseStats);
}

const ResourcePrice& CharacterStats::GetPurchaseCost() const {
  static const ResourcePrice none;
  return baseStats ? baseStats->GetPurchaseCost() : none;
}

int CharacterStats::GetLevelUpRequiredExperience() const {
  if (!baseStats) return 0;
  const auto rows = baseStats->GetUpgradesForLevel(currentLevel + 1);
  return rows.empty() ? 0 : rows.front().experienceRequired;
}

bool CharacterStats::HasLevelUp() const { return LevelRules::HasLevelUp(currentLevel, baseStats); }

void CharacterStats::LevelUp() {
  currentLevel += 1;
  const std::vector<CharacterLevelUpgrade> rows =
      LevelRules::ApplyLevelRows(*this, baseStats, statModifierFactory, currentLevel);
  if (rows.size() == 1)
    currentExperience =
        LevelRules::SaturatingAdd(currentExperience, -static_cast<std::int64_t>(rows[0].experienceRequired));
  onStatsChanged.Invoke();
}

void CharacterStats::AddExperience(int experience) {
  currentExperience = LevelRules::SaturatingAdd(currentExperience, experience);
  if (experience > 0) onExperienceGained.Invoke();
}

void CharacterStats::InitializeWithLevelAndExperience(int level, int experience) {
  LevelRules::ReplayToLevel(*this, level, baseStats);
  currentExperience = experience;
}

void CharacterStats::CopyStateFrom(const CharacterStats& stats) {
  id = stats.id;
  currentLevel = stats.currentLevel;
}

void CharacterStats::Reset() {
  currentLevel = 0;
  mediator->Reset();
}

CharacterStats& CharacterStats::WithFactory(std::shared_ptr<IStatModifierFactory<>> factory) {
  statModifierFactory = std::move(factory);
  return *this;
}

void CharacterStats::Inject(engine::Resolver& resolver) {
  statModifierFactory = ShareStatModifierFactory(resolver.Resolve<IStatModifierFactory<>>());
}

}  // namespace game
