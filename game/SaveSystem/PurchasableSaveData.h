#pragma once

#include "game/Generic/SerializableGuid.h"

namespace game {

// The saved state of something the player buys and levels, matched by its persistent id: its purchased flag
// and stats level. The records of units, towers and buildings are this shape under their own names.
class PurchasableSaveData {
 public:
  SerializableGuid id;
  bool isPurchased = false;
  int currentLevel = 0;

  PurchasableSaveData() = default;
  // The owner passes its persistent id, purchased flag and stats level.
  PurchasableSaveData(const SerializableGuid& id, bool isPurchased, int currentLevel)
      : id(id), isPurchased(isPurchased), currentLevel(currentLevel) {}

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("isPurchased", isPurchased);
    v("currentLevel", currentLevel);
  }
};

}  // namespace game
