#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Gameplay/Towers/TowerChoiceSlot.h"
#include "game/Gameplay/Zones/UpgradeZone.h"
#include "game/Generic/TowerTypeId.h"

namespace game {

class IPauseCounter;
class TowerChoiceRequestedChannel;

// Sells a tower slot once, with the tower the player chooses: a full charge asks for a choice and stops the
// game clock (one counted pause) until the choice is made or closed.
class PurchaseChoiceBuildingZone : public UpgradeZone {
 public:
  // Editor fields.
  engine::Ref<TowerChoiceSlot> purchasableObject;
  bool disableAfterPurchase = true;

  void Inject(engine::Resolver& resolver) override;

  bool CanAffordLevelUp() const override;
  bool HasPurchasesRemaining() const override;
  ResourcePrice GetLevelUpCost() const override;

  // The tower list's choice: stored here and handed to the slot.
  void SetTowerToPurchase(TowerTypeId* towerType);
  TowerTypeId* TowerToPurchase() const { return towerToPurchase.Get(); }
  // Lifts this zone's pause, then buys the slot with the chosen tower.
  void PurchaseTower();
  // The choice was closed without choosing: lifts this zone's pause; nothing is bought.
  void CancelTowerChoice();
  // A choice was asked for and is neither made nor closed; the zone holds one pause meanwhile.
  bool IsWaitingForChoice() const { return holdsChoicePause; }

  template <class V>
  void Reflect(V& v) {
    UpgradeZone::Reflect(v);
    v("purchasableObject", purchasableObject);
    v("disableAfterPurchase", disableAfterPurchase);
  }

 protected:
  void InitializeReferences() override;
  // Asks for a choice and pauses, unless a choice of this zone is still open.
  void HandlePurchase() override;

 private:
  void ReleaseChoicePause();

  engine::AssetRef<TowerTypeId> towerToPurchase;
  TowerChoiceRequestedChannel* towerChoiceRequested = nullptr;
  IPauseCounter* gameplayLoopManager = nullptr;
  bool holdsChoicePause = false;
};

}  // namespace game
