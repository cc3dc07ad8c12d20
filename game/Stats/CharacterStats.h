#pragma once

#include "engine/core/Event.h"
#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/LevelledStats.h"
#include "game/Stats/StatType.h"

namespace engine {
class Resolver;
}

namespace game {

// Stats, level and experience of a character, tower or unit.
class CharacterStats : public LevelledStats<CharacterStats, StatType, BaseCharacterStats> {
 public:
  // After every level-up, replayed ones included.
  engine::Event<> onStatsChanged;
  // After every positive experience gain.
  engine::Event<> onExperienceGained;

  using LevelledStats::LevelledStats;

  int CurrentExperience() const { return currentExperience; }

  float Damage() const { return Ask(StatType::Damage, &BaseCharacterStats::damage); }
  float Health() const { return Ask(StatType::Health, &BaseCharacterStats::health); }
  float AreaModifier() const { return Ask(StatType::Area, &BaseCharacterStats::area); }
  float AbilityHaste() const { return Ask(StatType::AbilityHaste, &BaseCharacterStats::abilityHaste); }

  // experienceRequired of the first row of the next level; 0 when it has none.
  int GetLevelUpRequiredExperience() const;
  // Next level: its rows' upgrades become modifiers; a level of exactly one row spends that row's required
  // experience (the experience may fall below 0); then onStatsChanged. Does not test HasLevelUp.
  void LevelUp() override;
  // Any sign; onExperienceGained only for a positive amount.
  void AddExperience(int experience);
  // Replays level-ups up to a saved level (never past the maximum level), then sets the experience.
  void InitializeWithLevelAndExperience(int level, int experience);
  // Copies Id and level; experience, modifiers and asset stay.
  virtual void CopyStateFrom(const CharacterStats& stats);
  // Level 0 and no modifiers; the experience stays.
  void Reset();
  // The modifier factory is also an injected field: takes the scope's (see ResolveStatModifierFactory).
  void Inject(engine::Resolver& resolver);

 private:
  int currentExperience = 0;
};

}  // namespace game
