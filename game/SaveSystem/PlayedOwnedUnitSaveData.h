#pragma once

#include "game/Generic/SerializableGuid.h"

namespace game {

// A bought unit or tower, matched by its persistent id. The name (with "Played") is also its member name in
// the save file, which other builds read.
class PlayedOwnedUnitSaveData {
 public:
  SerializableGuid id;
  bool isPurchased = false;
  int currentLevel = 0;

  PlayedOwnedUnitSaveData() = default;
  // The unit's controller passes its persistent id, purchased flag and stats level.
  PlayedOwnedUnitSaveData(const SerializableGuid& id, bool isPurchased, int currentLevel)
      : id(id), isPurchased(isPurchased), currentLevel(currentLevel) {}

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("isPurchased", isPurchased);
    v("currentLevel", currentLevel);
  }
};

}  // namespace game
