#pragma once

#include "engine/core/Ref.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Gameplay/Zones/UpgradeZone.h"

namespace game {

// Sells the stronghold's next level, on its stats holder; the stronghold follows through onLevelUp.
class StrongholdUpgradeZone : public UpgradeZone {
 public:
  // Editor field.
  engine::Ref<Stronghold> target;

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
  // Null before the stronghold's phase 1.
  StrongholdStats* Stats() const;
};

}  // namespace game
