#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/SaveSystem/PersistentID.h"
#include "game/SaveSystem/StrongholdSectionSaveData.h"
#include "game/Stats/ResourcePrice.h"

namespace game {

// A part of the stronghold bought once with resources; its id keys it in saved records.
class StrongholdSection : public engine::Component {
 public:
  // Editor fields.
  engine::Ref<PersistentID> id;
  ResourcePrice cost;

  bool IsPurchased() const { return isPurchased; }
  PersistentID* PersistentId() const { return id.Get(); }
  const ResourcePrice& Cost() const { return cost; }

  void Initialize(bool purchased) { isPurchased = purchased; }
  void Initialize(const StrongholdSectionSaveData& saveData) { isPurchased = saveData.isPurchased; }
  void SetPurchased(bool purchased) { isPurchased = purchased; }

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("cost", cost);
  }

 private:
  bool isPurchased = false;
};

}  // namespace game
