#pragma once

#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Gameplay/Towers/TowerDataCollection.h"
#include "game/Gameplay/Zones/PurchaseChoiceBuildingZone.h"
#include "game/Generic/TowerTypeId.h"
#include "game/UI/ScopedService.h"
#include "game/UI/TowerSelectionItem.h"

namespace game {

class PoolManager;

// The tower choice panel of the gameplay window: one card per tower of the level's catalogue, for the zone
// that asked. Pressing a card buys that tower for the zone and hides the panel. The cards come from the
// level's pool, and the panel takes the level's services at each opening of the window.
class TowerSelection : public engine::Component {
 public:
  // Editor fields.
  engine::TemplateRef<TowerSelectionItem> towerSelectionItemPrefab;
  engine::Ref<engine::Transform> towerSelectionItemParent;

  ScopedService<PoolManager> poolManager;
  // None in a level without a catalogue.
  ScopedService<TowerDataCollection> towerDataCollection;

  void Inject(engine::Resolver& resolver) override;
  bool InjectsOnDemand() const override { return true; }

  // Lists the catalogue's cards for this request, replacing those of an earlier one. An earlier request
  // still open is closed without a choice, so only one choice holds the game's pause.
  virtual void Initialize(PurchaseChoiceBuildingZone* purchaseChoiceBuildingZone);
  // Closes the panel without choosing: the zone lifts its pause and nothing is bought.
  void Close();

  PurchaseChoiceBuildingZone* TargetSlot() const { return targetSlot.Get(); }
  const std::vector<engine::Ref<TowerSelectionItem>>& Items() const { return towerSelectionItems; }

  template <class V>
  void Reflect(V& v) {
    v("towerSelectionItemPrefab", towerSelectionItemPrefab);
    v("towerSelectionItemParent", towerSelectionItemParent);
    v.Method("Close", &TowerSelection::Close);
  }

 private:
  TowerSelectionItem* AddTowerSelectionItem(TowerDataSO& towerData);
  void RemoveTowerSelectionItem(TowerSelectionItem& towerSelectionItem);
  void SelectTower(TowerTypeId* towerType);

  std::vector<engine::Ref<TowerSelectionItem>> towerSelectionItems;
  engine::Ref<PurchaseChoiceBuildingZone> targetSlot;
};

}  // namespace game
