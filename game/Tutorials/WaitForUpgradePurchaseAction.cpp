/*
 * Completes on the first purchase in the zones found by id. StartAction asks the tutorial manager
 * for them, so the manager's object cache must be filled before this runs; OnPurchase releases the
 * subscriptions and then completes.
 */
#include "game/Tutorials/WaitForUpgradePurchaseAction.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/Zones/UpgradeZone.h"
#include "game/Tutorials/TutorialManager.h"

namespace game {

void WaitForUpgradePurchaseAction::Inject(engine::Resolver& resolver) {
  TutorialManager& manager = resolver.Resolve<TutorialManager>();
  if (resolver.isChecking()) return;
  tutorialManager = &manager;
}

void WaitForUpgradePurchaseAction::StartAction() {
  BaseTutorialAction::StartAction();
  upgradeZones.clear();
  if (tutorialManager != nullptr) {
    for (UpgradeZone* zone : tutorialManager->GetTutorialComponent<UpgradeZone>(upgradeObjectId.Get())) {
      upgradeZones.emplace_back(zone);
    }
  }
  // Also reached without a manager: with nothing to listen to, waiting would never end.
  if (upgradeZones.empty()) {
    CompleteAction();
    return;
  }
  for (const engine::Ref<UpgradeZone>& zone : upgradeZones) {
    zone->OnPurchase.Add(this, &WaitForUpgradePurchaseAction::OnPurchase);
  }
}

void WaitForUpgradePurchaseAction::OnPurchase() {
  Release();
  CompleteAction();
}

void WaitForUpgradePurchaseAction::Release() {
  for (const engine::Ref<UpgradeZone>& zone : upgradeZones) {
    if (zone) zone->OnPurchase.Remove(this, &WaitForUpgradePurchaseAction::OnPurchase);
  }
  // An empty list makes a repeated release do nothing.
  upgradeZones.clear();
}

}  // namespace game
