/*
 * Turns a zone's request for a tower into a list of pooled cards, and a pressed card into a
 * purchase. Inject binds the level's services, then Initialize rebuilds the cards and remembers
 * the zone. SelectTower or Close ends the request by calling that zone and hiding the panel. The
 * cards stay listed while it is hidden and are given back at the next Initialize.
 */
#include "game/UI/TowerSelection.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "game/Utility/PoolManager.h"

namespace game {

void TowerSelection::Inject(engine::Resolver& resolver) {
  // Both optional: a level without them still opens its window, and lists no towers.
  PoolManager* pools = resolver.TryResolve<PoolManager>();
  TowerDataCollection* catalogue = resolver.TryResolve<TowerDataCollection>();
  if (resolver.isChecking()) return;
  // Cleared first, so a level without the service does not go on using the previous level's one.
  poolManager = {};
  if (pools != nullptr) poolManager.Bind(*pools, resolver);
  towerDataCollection = {};
  if (catalogue != nullptr) towerDataCollection.Bind(*catalogue, resolver);
}

void TowerSelection::Initialize(PurchaseChoiceBuildingZone* purchaseChoiceBuildingZone) {
  for (const engine::Ref<TowerSelectionItem>& item : towerSelectionItems) {
    if (item) RemoveTowerSelectionItem(*item);
  }
  towerSelectionItems.clear();
  // A zone that asks again is not cancelled; only its cards are rebuilt.
  if (PurchaseChoiceBuildingZone* previous = targetSlot.Get();
      previous != nullptr && previous != purchaseChoiceBuildingZone) {
    previous->CancelTowerChoice();
  }
  targetSlot.Reset(purchaseChoiceBuildingZone);
  const TowerDataCollection* catalogue = towerDataCollection.Get();
  // The zone is stored before this return, so Close can still cancel its request when there are no
  // cards.
  if (catalogue == nullptr) return;
  for (const engine::AssetRef<TowerDataSO>& towerData : catalogue->GetTowerDataList()) {
    if (towerData) AddTowerSelectionItem(*towerData);
  }
}

TowerSelectionItem* TowerSelection::AddTowerSelectionItem(TowerDataSO& towerData) {
  PoolManager* pools = poolManager.Get();
  // Initialize ignores the null returned here and goes on to the next tower.
  REDOUBT_FAIL_IF_V(!towerSelectionItemPrefab || pools == nullptr, nullptr,
                    "{}: no card template or no pool to list the towers with", gameObject().name());
  TowerSelectionItem* item = pools->Get(towerSelectionItemPrefab, engine::Vector3(0.0f), engine::Quat::identity());
  REDOUBT_FAIL_IF_V(item == nullptr, nullptr, "{}: the card template has no TowerSelectionItem", gameObject().name());
  item->Initialize(towerData);
  if (towerSelectionItemParent) item->transform().SetParent(towerSelectionItemParent.Get(), false);
  towerSelectionItems.emplace_back(item);
  item->onTowerSelected.Add(this, &TowerSelection::SelectTower);
  return item;
}

void TowerSelection::RemoveTowerSelectionItem(TowerSelectionItem& towerSelectionItem) {
  // The pool may hand this card out again, and a handler left on it would still report to this
  // panel.
  towerSelectionItem.onTowerSelected.Remove(this, &TowerSelection::SelectTower);
  // A card of a level that is gone has no pool to go back to.
  if (PoolManager* pools = poolManager.Get()) {
    pools->Release(towerSelectionItem.gameObject());
  } else {
    world().Destroy(&towerSelectionItem.gameObject());
  }
}

void TowerSelection::SelectTower(TowerTypeId* towerType) {
  PurchaseChoiceBuildingZone* zone = targetSlot.Get();
  // When either check fails, nothing is bought and the panel stays open.
  REDOUBT_FAIL_IF(zone == nullptr, "{}: a tower was chosen with no zone asking", gameObject().name());
  REDOUBT_FAIL_IF(towerType == nullptr, "{}: the chosen card has no tower type", gameObject().name());
  // The type goes first because PurchaseTower takes no argument and relies on the zone's stored
  // choice.
  zone->SetTowerToPurchase(towerType);
  zone->PurchaseTower();
  gameObject().SetActive(false);
}

void TowerSelection::Close() {
  if (PurchaseChoiceBuildingZone* zone = targetSlot.Get()) zone->CancelTowerChoice();
  gameObject().SetActive(false);
}

}  // namespace game
