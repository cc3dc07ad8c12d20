#pragma once

#include "game/Generic/SerializableGuid.h"

namespace game {

// The purchased state of one stronghold section, matched by the section's persistent id.
class StrongholdSectionSaveData {
 public:
  SerializableGuid id;
  bool isPurchased = false;

  StrongholdSectionSaveData() = default;
  // The section passes its persistent id and purchased flag.
  StrongholdSectionSaveData(const SerializableGuid& id, bool isPurchased) : id(id), isPurchased(isPurchased) {}

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("isPurchased", isPurchased);
  }
};

}  // namespace game
