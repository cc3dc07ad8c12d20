/*
 * Sells a stronghold section, reading its price and purchased state from the section and leaving
 * the purchase to the stronghold. UpgradeZone asks the questions while charging and calls
 * HandlePurchase at full charge. Both references must be set for the zone to initialize.
 */
#include "game/Gameplay/Zones/StrongholdPurchaseSectionZone.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

void StrongholdPurchaseSectionZone::InitializeReferences() {
  if (!target || !sectionToPurchase) {
    ReportMissingContract(fmt::format("No Stronghold or section set on the zone {}.", gameObject().name()));
    return;
  }
  isInitialized = true;
}

bool StrongholdPurchaseSectionZone::CanAffordLevelUp() const {
  const ResourceWallet* wallet = RunWallet();
  // Compares only wallet and cost; whether the section is already bought is answered by
  // HasPurchasesRemaining, on which RefreshVisuals hides the zone.
  return sectionToPurchase && wallet != nullptr && wallet->CanAfford(sectionToPurchase->Cost());
}

bool StrongholdPurchaseSectionZone::HasPurchasesRemaining() const {
  return sectionToPurchase && !sectionToPurchase->IsPurchased();
}

ResourcePrice StrongholdPurchaseSectionZone::GetLevelUpCost() const {
  return sectionToPurchase ? sectionToPurchase->Cost() : ResourcePrice{};
}

void StrongholdPurchaseSectionZone::HandlePurchase() {
  // No wallet is handed over here; the stronghold gets just the section.
  if (target && sectionToPurchase) target->TryPurchaseSection(*sectionToPurchase);
}

}  // namespace game
