#pragma once

#include "game/Generic/SerializableGuid.h"

namespace game {

// A resource-generation building, matched by its persistent id.
class ResourceGenerationBuildingSaveData {
 public:
  SerializableGuid id;
  bool isPurchased = false;
  int currentLevel = 0;

  ResourceGenerationBuildingSaveData() = default;
  // The building passes its persistent id, purchased flag and stats level.
  ResourceGenerationBuildingSaveData(const SerializableGuid& id, bool isPurchased, int currentLevel)
      : id(id), isPurchased(isPurchased), currentLevel(currentLevel) {}

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("isPurchased", isPurchased);
    v("currentLevel", currentLevel);
  }
};

}  // namespace game
