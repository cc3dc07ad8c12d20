#include "game/Stats/StrongholdStats.h"

#include "engine/core/Log.h"
#include "game/Stats/LevelRules.h"

namespace game {

ResourcePrice StrongholdStats::GetLevelUpCost() const {
  if (!stats) return {};
  return LevelRules::PriceOf(stats->GetUpgradesForLevel(currentLevel + 1));
}

bool StrongholdStats::TryPurchaseLevelUp(ResourceWallet& wallet) {
  if (!HasLevelUp() || !CanAffordLevelUp(wallet)) return false;
  if (wallet.TryPurchase(GetLevelUpCost())) {
    LevelUp();
    return true;
  }
  engine::Log::Error("If you got here something went wrong.");
  return false;
}

void StrongholdStats::LevelUp() {
  currentLevel += 1;
  onLevelUp.Invoke(currentLevel);
}

}  // namespace game
