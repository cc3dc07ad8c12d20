#pragma once

#include "game/Generic/SerializableGuid.h"

namespace game {

// A gathering building, matched by its persistent id.
class GatheringBuildingSaveData {
 public:
  SerializableGuid id;
  bool isPurchased = false;
  int currentLevel = 0;

  GatheringBuildingSaveData() = default;
  // The building passes its persistent id, purchased flag and stats level.
  GatheringBuildingSaveData(const SerializableGuid& id, bool isPurchased, int currentLevel)
      : id(id), isPurchased(isPurchased), currentLevel(currentLevel) {}

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("isPurchased", isPurchased);
    v("currentLevel", currentLevel);
  }
};

}  // namespace game
