#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/PurchaseChoiceBuildingZone.h"

namespace game {

// The tower choice panel of a level. Only what the gameplay window hands it lives here; the list of choices
// comes with the tower catalogue.
class TowerSelection : public engine::Component {
 public:
  // The zone asking for a choice, while it lives.
  PurchaseChoiceBuildingZone* Zone() const { return zone.Get(); }
  virtual void Initialize(PurchaseChoiceBuildingZone* purchaseChoiceBuildingZone) {
    zone.Reset(purchaseChoiceBuildingZone);
  }

  template <class V>
  void Reflect(V&) {}

 private:
  engine::Ref<PurchaseChoiceBuildingZone> zone;
};

}  // namespace game
