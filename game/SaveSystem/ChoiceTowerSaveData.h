#pragma once

#include <optional>
#include <string>
#include <utility>

#include "game/Generic/SerializableGuid.h"

namespace game {

// A tower slot and the tower chosen for it, matched by the slot's persistent id.
class ChoiceTowerSaveData {
 public:
  SerializableGuid id;
  bool isPurchased = false;
  int currentLevel = 0;
  // The value of the chosen tower's type id; none when the slot has no tower data.
  std::optional<std::string> towerType;

  ChoiceTowerSaveData() = default;
  // The slot passes its persistent id, purchased flag, its tower's level (0 without a tower) and type value.
  ChoiceTowerSaveData(const SerializableGuid& id, bool isPurchased, int currentLevel,
                      std::optional<std::string> towerType)
      : id(id), isPurchased(isPurchased), currentLevel(currentLevel), towerType(std::move(towerType)) {}

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("isPurchased", isPurchased);
    v("currentLevel", currentLevel);
    v("towerType", towerType);
  }
};

}  // namespace game
