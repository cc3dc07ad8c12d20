#pragma once

#include <memory>

#include "engine/reflect/AssetRef.h"
#include "engine/core/Event.h"
#include "engine/di/Resolver.h"
#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/Stats.h"
#include "game/Stats/StatsMediator.h"

namespace game {

// Stats, level and experience of a character, tower or unit. Every stat read is a fresh query of the base
// value through the holder's own mediator; nothing is cached here.
class CharacterStats : public Stats {
 public:
  // After every level-up, replayed ones included.
  engine::Event<> onStatsChanged;
  // After every positive experience gain.
  engine::Event<> onExperienceGained;

  // No asset: every base value reads 0.
  CharacterStats();
  // A null mediator is replaced by a fresh one; the holder keeps its mediator for life.
  CharacterStats(std::unique_ptr<StatsMediator<>> mediator, engine::AssetRef<BaseCharacterStats> baseStats);
  CharacterStats(const CharacterStats&) = delete;
  CharacterStats& operator=(const CharacterStats&) = delete;

  StatsMediator<>& Mediator() const { return *mediator; }
  int CurrentExperience() const { return currentExperience; }
  const engine::AssetRef<BaseCharacterStats>& BaseStats() const { return baseStats; }
  const std::shared_ptr<IStatModifierFactory<>>& GetStatModifierFactory() const { return statModifierFactory; }

  float Damage() const;
  float Health() const;
  float AreaModifier() const;
  float AbilityHaste() const;

  ResourcePrice GetLevelUpCost() const override;
  const ResourcePrice& GetPurchaseCost() const override;
  // experienceRequired of the first row of the next level; 0 when it has none.
  int GetLevelUpRequiredExperience() const;
  bool HasLevelUp() const override;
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
  CharacterStats& WithFactory(std::shared_ptr<IStatModifierFactory<>> factory);
  // The modifier factory is also an injected field: takes the scope's (ResolveException when it has none).
  void Inject(engine::Resolver& resolver);

 private:
  float Ask(StatType statType, float baseValue) const;

  std::shared_ptr<IStatModifierFactory<>> statModifierFactory;
  std::unique_ptr<StatsMediator<>> mediator;
  int currentExperience = 0;
  engine::AssetRef<BaseCharacterStats> baseStats;
};

}  // namespace game
