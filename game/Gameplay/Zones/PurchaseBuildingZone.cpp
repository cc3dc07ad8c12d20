/*
 * Finds the IPurchasable on the configured object and sells it through PurchasableRules, which
 * handles a null purchasable or wallet. The reference is taken at initialization, and UpgradeZone
 * then queries it while charging and buys at full charge. A successful purchase can also switch
 * the zone's own object off.
 */
#include "game/Gameplay/Zones/PurchaseBuildingZone.h"

#include <fmt/format.h>

#include "game/Gameplay/Zones/PurchasableRules.h"

namespace game {

void PurchaseBuildingZone::InitializeReferences() {
  purchasable.Reset(purchasableObject ? purchasableObject->GetComponent<IPurchasable>() : nullptr);
  if (!purchasable) {
    ReportMissingContract(fmt::format("No IPurchasable component found on the target {}.",
                                      purchasableObject ? purchasableObject->name() : "null"));
    return;
  }
  isInitialized = true;
}

bool PurchaseBuildingZone::CanAffordLevelUp() const {
  return PurchasableRules::CanAfford(purchasable.Get(), RunWallet());
}

bool PurchaseBuildingZone::HasPurchasesRemaining() const {
  return PurchasableRules::HasPurchasesRemaining(purchasable.Get());
}

ResourcePrice PurchaseBuildingZone::GetLevelUpCost() const { return PurchasableRules::Cost(purchasable.Get()); }

void PurchaseBuildingZone::HandlePurchase() {
  // The purchase is tried first, so a failed one leaves the zone active here. With
  // disableAfterPurchase false the zone can still vanish: RefreshVisuals runs next and hides it
  // once HasPurchasesRemaining is false.
  if (PurchasableRules::TryPurchase(purchasable.Get(), RunWallet()) && disableAfterPurchase) {
    gameObject().SetActive(false);
  }
}

}  // namespace game
