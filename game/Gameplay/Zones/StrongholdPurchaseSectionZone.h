/*
 * Declares the zone kind that offers one stronghold section, filling in the hooks UpgradeZone
 * calls.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Gameplay/Stronghold/StrongholdSection.h"
#include "game/Gameplay/Zones/UpgradeZone.h"

namespace game {

// Sells one section of the stronghold, once.
class StrongholdPurchaseSectionZone : public UpgradeZone {
 public:
  // Editor fields; the section is required.
  engine::Ref<Stronghold> target;
  // Source of the price and the purchased state; `target` is used only to make the purchase.
  engine::Ref<StrongholdSection> sectionToPurchase;

  bool CanAffordLevelUp() const override;
  bool HasPurchasesRemaining() const override;
  ResourcePrice GetLevelUpCost() const override;

  template <class V>
  void Reflect(V& v) {
    // The base's fields are visited first, then the two this kind adds.
    UpgradeZone::Reflect(v);
    v("target", target);
    v("sectionToPurchase", sectionToPurchase);
  }

 protected:
  // Sets isInitialized only when both references are set.
  void InitializeReferences() override;
  void HandlePurchase() override;
};

}  // namespace game
