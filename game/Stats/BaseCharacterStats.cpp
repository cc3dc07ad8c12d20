/*
 * Answers level questions from the character's level table, giving no rows and level 0 while no
 * table is set.
 */
#include "game/Stats/BaseCharacterStats.h"

namespace game {

std::vector<CharacterLevelUpgrade> BaseCharacterStats::GetUpgradesForLevel(int level) const {
  if (!characterLevelUpgrades) return {};
  return characterLevelUpgrades->GetUpgradesForLevel(level);
}

int BaseCharacterStats::GetMaxLevel() const {
  return characterLevelUpgrades ? characterLevelUpgrades->GetMaxLevel() : 0;
}

}  // namespace game
