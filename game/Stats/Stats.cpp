/*
 * Buys a holder or its next level from a wallet, leaving the level-up purchase to LevelRules.
 */
#include "game/Stats/Stats.h"

#include "game/Stats/LevelRules.h"

namespace game {

bool Stats::TryPurchase(ResourceWallet& wallet) {
  if (!CanAffordPurchase(wallet)) return false;
  // False here means a line was no longer held in full at its turn; lines already paid stay paid,
  // so the failure is reported.
  if (wallet.Pay(GetPurchaseCost())) return true;
  LevelRules::ReportFailedPayment();
  return false;
}

bool Stats::TryPurchaseLevelUp(ResourceWallet& wallet) { return LevelRules::TryPurchaseLevelUp(*this, wallet); }

}  // namespace game
