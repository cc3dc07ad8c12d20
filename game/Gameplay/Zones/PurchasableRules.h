#pragma once

#include "game/Stats/IPurchasable.h"
#include "game/Stats/ResourcePrice.h"
#include "game/Stats/ResourceWallet.h"

// What the purchase zones ask of the thing they sell; a missing target or wallet sells nothing.
namespace game::PurchasableRules {

inline bool HasPurchasesRemaining(const IPurchasable* purchasable) {
  return purchasable != nullptr && purchasable->IsPurchasable() && !purchasable->IsPurchased();
}

inline bool CanAfford(const IPurchasable* purchasable, const ResourceWallet* wallet) {
  return HasPurchasesRemaining(purchasable) && wallet != nullptr && purchasable->CanAffordPurchase(*wallet);
}

inline ResourcePrice Cost(const IPurchasable* purchasable) {
  return purchasable != nullptr ? purchasable->GetPurchaseCost() : ResourcePrice{};
}

// Buys with the wallet; true when it bought.
inline bool TryPurchase(IPurchasable* purchasable, ResourceWallet* wallet) {
  return purchasable != nullptr && wallet != nullptr && purchasable->TryPurchase(*wallet);
}

}  // namespace game::PurchasableRules
