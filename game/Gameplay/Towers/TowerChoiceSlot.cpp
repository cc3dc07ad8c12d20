/*
 * Sells, builds, saves and restores the tower of one slot. TryPurchase and Load both end in
 * LoadTower, which finds the catalogue entry and instantiates its prefab under the slot. The type
 * must be set through SetTowerToPurchase before a purchase, and Inject must have run before
 * anything can be built.
 */
#include "game/Gameplay/Towers/TowerChoiceSlot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "game/Gameplay/Towers/TowerDataCollection.h"
#include "game/Gameplay/Zones/UpgradeZone.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/GameData.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

void TowerChoiceSlot::Inject(engine::Resolver& resolver) {
  // A level without a catalogue still loads; its slots build nothing.
  TowerDataCollection* catalogue = resolver.TryResolve<TowerDataCollection>();
  if (resolver.isChecking()) return;
  towerDataCollection = catalogue;
  // Held weakly, so the slot does not keep the resolver alive; LoadTower has to lock it before
  // use.
  objectResolver = resolver.weak_from_this();
}

const TowerDataSO* TowerChoiceSlot::FindBuildable(const std::string& towerType) const {
  const TowerDataSO* data = nullptr;
  if (towerDataCollection == nullptr || !towerDataCollection->TryGetTowerDataForType(towerType, data)) return nullptr;
  return data->towerPrefab ? data : nullptr;
}

bool TowerChoiceSlot::TryPurchase(ResourceWallet& wallet) {
  if (isPurchased) return false;
  // Nothing is paid for a tower that cannot be built.
  if (FindBuildable(towerToPurchase) == nullptr || objectResolver.expired()) return false;
  if (!wallet.TryPurchase(purchaseCost)) return false;
  // Set once the price is paid and before the tower is built, so code that runs during the build
  // already sees the slot as bought.
  isPurchased = true;
  LoadTower(towerToPurchase);
  return true;
}

// Repeats the checks made by TryPurchase because Load comes here directly. The entry found is
// stored before those checks, so a type with an entry but no prefab returns null and is still
// reported by GetCurrentTowerType.
PlayerOwnedUnitController* TowerChoiceSlot::LoadTower(const std::string& towerType) {
  const TowerDataSO* found = nullptr;
  if (towerDataCollection != nullptr) towerDataCollection->TryGetTowerDataForType(towerType, found);
  towerData = found;
  const std::shared_ptr<engine::Resolver> resolver = objectResolver.lock();
  if (towerData == nullptr || !towerData->towerPrefab || resolver == nullptr) return nullptr;
  PlayerOwnedUnitController& tower = resolver->Instantiate(towerData->towerPrefab, &transform());
  towerInstance.Reset(&tower);
  tower.InitializeFromPurchase();
  tower.gameObject().SetActive(true);
  // The tower is a child of the slot, so a zero local position and identity rotation put it
  // exactly on the slot, whatever the prefab's own offset.
  tower.transform().SetLocalPosition(engine::Vector3(0.0f));
  tower.transform().SetLocalRotation(engine::Quat::identity());
  // The tower's own level-up zone shows its next level's price.
  if (auto* zone = tower.GetComponentInChildren<UpgradeZone>(false)) {
    zone->Initialize();
    zone->RefreshVisuals();
  }
  return &tower;
}

int TowerChoiceSlot::GetCurrentTowerLevel() const {
  return towerInstance && towerInstance->Stats() ? towerInstance->Stats()->Level() : 0;
}

std::optional<std::string> TowerChoiceSlot::GetCurrentTowerType() const {
  if (towerData == nullptr || !towerData->towerType) return std::nullopt;
  return towerData->towerType->value;
}

void TowerChoiceSlot::Save(GameData& gameData) {
  if (!gameData.ActiveRunData) return;
  // A slot without an id is written under the empty guid, and Load returns early for such a slot.
  const SerializableGuid id = persistentID ? persistentID->Id() : SerializableGuid::Empty;
  gameData.ActiveRunData->ChoiceTowersData.emplace_back(id, isPurchased, GetCurrentTowerLevel(), GetCurrentTowerType());
}

void TowerChoiceSlot::Load(GameData& gameData) {
  // A slot without an id matches no record.
  if (!gameData.ActiveRunData || !persistentID) return;
  const auto& records = gameData.ActiveRunData->ChoiceTowersData;
  const auto record = std::find_if(records.begin(), records.end(),
                                   [&](const ChoiceTowerSaveData& r) { return r.id == persistentID->Id(); });
  if (record == records.end()) return;
  isPurchased = record->isPurchased;
  // A record without a type restores the purchased flag alone and builds nothing.
  if (!record->towerType) return;
  PlayerOwnedUnitController* tower = LoadTower(*record->towerType);
  if (tower == nullptr || !tower->Stats()) return;
  // LoadTower has just set the tower up as a new purchase, so the saved level goes on top of that.
  // Experience is not in the record and restarts at 0: a tower saved at level 3 comes back at
  // level 3 with none.
  tower->Stats()->InitializeWithLevelAndExperience(record->currentLevel, 0);
  // The visuals were set up before the saved level was applied, so they are refreshed for it here.
  tower->RefreshVisualStates(false);
}

}  // namespace game
