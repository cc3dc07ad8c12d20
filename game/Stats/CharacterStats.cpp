/*
 * Moves a character through its levels: each level-up applies the new level's rows as modifiers
 * and may spend experience, and events tell listeners afterwards.
 */
#include "game/Stats/CharacterStats.h"

#include <cstdint>
#include <vector>

#include "game/Stats/LevelRules.h"
#include "game/Stats/ResolveStatModifierFactory.h"

namespace game {

int CharacterStats::GetLevelUpRequiredExperience() const {
  const auto rows = LevelRules::NextLevelRows(BaseStats(), currentLevel);
  return rows.empty() ? 0 : rows.front().experienceRequired;
}

void CharacterStats::LevelUp() {
  currentLevel += 1;
  const std::vector<CharacterLevelUpgrade> rows = ApplyLevelRows();
  // With 120 experience and a single row requiring 100, 20 remain; a level of two rows spends
  // nothing. Widening before the negation keeps even the lowest int from overflowing.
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
  // Must come before the experience is set, because replayed level-ups spend experience too.
  // Handlers of onStatsChanged run during the replay and do not see the saved amount yet.
  InitializeWithLevel(level);
  currentExperience = experience;
}

void CharacterStats::CopyStateFrom(const CharacterStats& stats) {
  id = stats.id;
  currentLevel = stats.currentLevel;
}

void CharacterStats::Reset() {
  currentLevel = 0;
  Mediator().Reset();
}

void CharacterStats::Inject(engine::Resolver& resolver) { WithFactory(ResolveStatModifierFactory<StatType>(resolver)); }

}  // namespace game
