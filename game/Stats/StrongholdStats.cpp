/*
 * Leaves pricing and buying of stronghold levels to LevelRules and keeps the level count itself.
 */
#include "game/Stats/StrongholdStats.h"

#include "game/Stats/LevelRules.h"

namespace game {

ResourcePrice StrongholdStats::GetLevelUpCost() const { return LevelRules::LevelUpCost(currentLevel, stats); }

bool StrongholdStats::TryPurchaseLevelUp(ResourceWallet& wallet) {
  return LevelRules::TryPurchaseLevelUp(*this, wallet);
}

void StrongholdStats::LevelUp() {
  // Counted first, so handlers reading Level() see the new level.
  currentLevel += 1;
  onLevelUp.Invoke(currentLevel);
}

}  // namespace game
