#pragma once

#include <concepts>
#include <vector>

#include "engine/reflect/Asset.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/StatsMediator.h"

namespace game {

// The stat upgrades granted at one level of a holder: entries of type TEntry (a BasicStatUpgrade), each made
// into a modifier of the holder's stat enumeration.
template <class TEntry>
class BaseStatUpgradeSO : public engine::Asset {
 public:
  using StatEnum = typename TEntry::StatEnum;

  std::vector<TEntry> upgrades;

  const std::vector<TEntry>& Upgrades() const { return upgrades; }

  // Adds one new modifier per entry, in order, to the holder's mediator; applying the asset again adds its
  // entries again. The factory's error on an invalid operator reaches the caller.
  template <class Holder>
  requires requires(Holder& holder) {
    { holder.Mediator() } -> std::same_as<StatsMediator<StatEnum>&>;
  }
  void ApplyStatToCharacter(Holder& holder, IStatModifierFactory<StatEnum>& factory) const {
    for (const TEntry& entry : upgrades) {
      holder.Mediator().AddModifier(factory.Create(entry.operatorType, entry.statType, entry.value));
    }
  }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("upgrades", upgrades);
  }
};

}  // namespace game
