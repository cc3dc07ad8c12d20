#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Zones/UpgradeZone.h"
#include "game/Stats/IHasLevelUpgrades.h"

namespace game {

// Sells the next level of a unit, tower or building.
class LevelUpgradeZone : public UpgradeZone {
 public:
  // Editor field: the object whose IHasLevelUpgrades is levelled.
  engine::Ref<engine::GameObject> target;

  bool CanAffordLevelUp() const override;
  bool HasPurchasesRemaining() const override;
  ResourcePrice GetLevelUpCost() const override;

  template <class V>
  void Reflect(V& v) {
    UpgradeZone::Reflect(v);
    v("target", target);
  }

 protected:
  void InitializeReferences() override;
  void HandlePurchase() override;

 private:
  engine::Ref<IHasLevelUpgrades> levelUpgrades;
};

}  // namespace game
