#include "game/Stats/Stats.h"

#include "engine/core/Log.h"

namespace game {

bool Stats::TryPurchase(ResourceWallet& wallet) {
  if (!CanAffordPurchase(wallet)) return false;
  if (wallet.TryPurchase(GetPurchaseCost())) return true;
  engine::Log::Error("If you got here something went wrong.");
  return false;
}

bool Stats::TryPurchaseLevelUp(ResourceWallet& wallet) {
  if (!HasLevelUp() || !CanAffordLevelUp(wallet)) return false;
  if (wallet.TryPurchase(GetLevelUpCost())) {
    LevelUp();
    return true;
  }
  engine::Log::Error("If you got here something went wrong.");
  return false;
}

}  // namespace game
