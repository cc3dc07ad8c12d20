#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/SaveSystem/IDataPersistence.h"
#include "game/SaveSystem/PersistentID.h"
#include "game/Stats/IPurchasable.h"
#include "game/Stats/ResourcePrice.h"

namespace engine {
class Resolver;
}

namespace game {

class TowerDataCollection;
class TowerDataSO;

// A place of the level that holds a tower of the player's choice: bought once through its choice zone, it
// builds the chosen type from the level's tower catalogue as its child and keeps it. Saves whether it was
// bought, its tower's type and level, and builds the tower again when a run is resumed.
class TowerChoiceSlot : public engine::Component, public IPurchasable, public IDataPersistence {
 public:
  // Editor fields.
  ResourcePrice purchaseCost;
  bool isPurchasable = true;
  engine::Ref<PersistentID> persistentID;
  bool isPurchased = false;

  void Inject(engine::Resolver& resolver) override;

  bool IsPurchasable() const override { return isPurchasable; }
  bool IsPurchased() const override { return isPurchased; }
  bool CanAffordPurchase(const ResourceWallet& wallet) const override { return wallet.CanAfford(purchaseCost); }
  // Builds the chosen tower; false, with nothing paid, when already bought, when the catalogue has no
  // buildable entry for the chosen type, or when the wallet cannot pay.
  bool TryPurchase(ResourceWallet& wallet) override;
  const ResourcePrice& GetPurchaseCost() const override { return purchaseCost; }
  PersistentID* PersistentId() const { return persistentID.Get(); }

  void SetTowerToPurchase(const std::string& towerType) { towerToPurchase = towerType; }
  const std::string& TowerToPurchase() const { return towerToPurchase; }
  // Builds the tower of that type in the slot; null when the catalogue has no such type or no template for
  // it.
  PlayerOwnedUnitController* LoadTower(const std::string& towerType);
  PlayerOwnedUnitController* TowerInstance() const { return towerInstance.Get(); }
  const TowerDataSO* TowerData() const { return towerData; }
  // 0 without a tower.
  int GetCurrentTowerLevel() const;
  // The current catalogue entry's type value; none without one.
  std::optional<std::string> GetCurrentTowerType() const;

  // Every slot writes a record, bought or not.
  void Save(GameData& gameData) override;
  void Load(GameData& gameData) override;

  template <class V>
  void Reflect(V& v) {
    v("purchaseCost", purchaseCost);
    v("isPurchasable", isPurchasable);
    v("persistentID", persistentID);
    v("isPurchased", isPurchased);
  }

 private:
  // The catalogue entry that builds `towerType`, or null.
  const TowerDataSO* FindBuildable(const std::string& towerType) const;

  std::string towerToPurchase;
  const TowerDataSO* towerData = nullptr;
  engine::Ref<PlayerOwnedUnitController> towerInstance;
  const TowerDataCollection* towerDataCollection = nullptr;
  std::weak_ptr<engine::Resolver> objectResolver;
};

}  // namespace game
