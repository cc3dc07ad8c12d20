#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Zones/UpgradeZone.h"
#include "game/Stats/IPurchasable.h"

namespace game {

// Sells a unit or building once.
class PurchaseBuildingZone : public UpgradeZone {
 public:
  // Editor fields: the object whose IPurchasable is bought.
  engine::Ref<engine::GameObject> purchasableObject;
  bool disableAfterPurchase = true;

  bool CanAffordLevelUp() const override;
  bool HasPurchasesRemaining() const override;
  ResourcePrice GetLevelUpCost() const override;

  template <class V>
  void Reflect(V& v) {
    UpgradeZone::Reflect(v);
    v("purchasableObject", purchasableObject);
    v("disableAfterPurchase", disableAfterPurchase);
  }

 protected:
  void InitializeReferences() override;
  void HandlePurchase() override;

 private:
  engine::Ref<IPurchasable> purchasable;
};

}  // namespace game
