/*
 * Splits a purchase into a request and a later answer. A full charge raises an event carrying this
 * zone and takes one pause; nothing is bought at that point. Whoever answers calls
 * SetTowerToPurchase and then PurchaseTower, or CancelTowerChoice to back out. Both endings go
 * through ReleaseChoicePause, which keeps pauses and unpauses paired through holdsChoicePause.
 */
#include "game/Gameplay/Zones/PurchaseChoiceBuildingZone.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/Events/TowerChoiceRequestedChannel.h"
#include "game/Gameplay/IPauseCounter.h"
#include "game/Gameplay/Zones/PurchasableRules.h"

namespace game {

void PurchaseChoiceBuildingZone::Inject(engine::Resolver& resolver) {
  // Everything is resolved before the isChecking return, so a checking run exercises these lookups
  // and the base's without storing anything.
  TowerChoiceRequestedChannel& channel = resolver.Resolve<TowerChoiceRequestedChannel>();
  // The pause counter is optional: without it a choice is still requested, but the game is not
  // paused and IsWaitingForChoice stays false.
  IPauseCounter* pauseCounter = resolver.TryResolve<IPauseCounter>();
  UpgradeZone::Inject(resolver);
  if (resolver.isChecking()) return;
  towerChoiceRequested = &channel;
  gameplayLoopManager = pauseCounter;
}

void PurchaseChoiceBuildingZone::InitializeReferences() {
  // The slot is referenced by its own type, so no component lookup is needed, only a null check.
  if (!purchasableObject) {
    ReportMissingContract("No IPurchasable component found on the target null.");
    return;
  }
  isInitialized = true;
}

bool PurchaseChoiceBuildingZone::CanAffordLevelUp() const {
  return PurchasableRules::CanAfford(purchasableObject.Get(), RunWallet());
}

bool PurchaseChoiceBuildingZone::HasPurchasesRemaining() const {
  return PurchasableRules::HasPurchasesRemaining(purchasableObject.Get());
}

ResourcePrice PurchaseChoiceBuildingZone::GetLevelUpCost() const {
  return PurchasableRules::Cost(purchasableObject.Get());
}

void PurchaseChoiceBuildingZone::HandlePurchase() {
  // Raised on each full charge, even while a choice is open; only the pause below is limited to
  // one. UpgradeZone raises OnPurchase after this returns, so that event marks the request here,
  // not the sale.
  if (towerChoiceRequested != nullptr) towerChoiceRequested->RaiseEvent(TowerChoiceRequestedEvent{this});
  // One pause per open choice, however often it is asked for.
  if (holdsChoicePause || gameplayLoopManager == nullptr) return;
  gameplayLoopManager->Pause();
  holdsChoicePause = true;
}

void PurchaseChoiceBuildingZone::SetTowerToPurchase(TowerTypeId* towerType) {
  REDOUBT_FAIL_IF(towerType == nullptr, "{}: no tower type was chosen", gameObject().name());
  towerToPurchase.Reset(towerType);
  // The slot receives only the type's string value, while the zone keeps the asset. This has to
  // happen before PurchaseTower, which passes no tower type itself.
  if (purchasableObject) purchasableObject->SetTowerToPurchase(towerType->value);
}

void PurchaseChoiceBuildingZone::PurchaseTower() {
  // Lifted before the purchase is tried, so the pause ends even when the purchase fails.
  ReleaseChoicePause();
  if (PurchasableRules::TryPurchase(purchasableObject.Get(), RunWallet()) && disableAfterPurchase) {
    gameObject().SetActive(false);
  }
}

void PurchaseChoiceBuildingZone::CancelTowerChoice() { ReleaseChoicePause(); }

void PurchaseChoiceBuildingZone::ReleaseChoicePause() {
  if (!holdsChoicePause) return;
  // Cleared before the call out, so a repeated or nested release does nothing: PurchaseTower
  // followed by CancelTowerChoice unpauses once.
  holdsChoicePause = false;
  if (gameplayLoopManager != nullptr) gameplayLoopManager->Unpause(false);
}

}  // namespace game
