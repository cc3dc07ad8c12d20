/*
 * Makes one modifier per upgrade entry and hands it to the character's mediator in list order;
 * entries for the same stat are not merged here.
 */
#include "game/Stats/StatUpgradeSO.h"

#include "game/Stats/CharacterStats.h"

namespace game {

void StatUpgradeSO::ApplyStatToCharacter(CharacterStats& characterStats, IStatModifierFactory<>& factory) const {
  for (const StatUpgrade& entry : upgrades) {
    characterStats.Mediator().AddModifier(factory.Create(entry.operatorType, entry.statType, entry.value));
  }
}

}  // namespace game
