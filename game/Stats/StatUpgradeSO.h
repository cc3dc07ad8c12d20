#pragma once

#include <vector>

#include "engine/reflect/Asset.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/StatUpgrade.h"

namespace game {

class CharacterStats;

// The stat upgrades granted at one level of a character, tower or unit.
class StatUpgradeSO : public engine::Asset {
 public:
  std::vector<StatUpgrade> upgrades;

  const std::vector<StatUpgrade>& Upgrades() const { return upgrades; }

  // Adds one new modifier per entry, in order, to the holder's mediator; applying the asset again adds its
  // entries again. The factory's error on an invalid operator reaches the caller.
  void ApplyStatToCharacter(CharacterStats& characterStats, IStatModifierFactory<>& factory) const;

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("upgrades", upgrades);
  }
};

}  // namespace game
