#pragma once

#include <optional>
#include <string>
#include <utility>

#include "game/SaveSystem/PurchasableSaveData.h"

namespace game {

// A tower slot and the tower chosen for it, matched by the slot's persistent id; currentLevel is its tower's.
class ChoiceTowerSaveData : public PurchasableSaveData {
 public:
  // The value of the chosen tower's type id; none when the slot has no tower data.
  std::optional<std::string> towerType;

  ChoiceTowerSaveData() = default;
  // The slot passes its persistent id, purchased flag, its tower's level (0 without a tower) and type value.
  ChoiceTowerSaveData(const SerializableGuid& id, bool isPurchased, int currentLevel,
                      std::optional<std::string> towerType)
      : PurchasableSaveData(id, isPurchased, currentLevel), towerType(std::move(towerType)) {}

  template <class V>
  void Reflect(V& v) {
    PurchasableSaveData::Reflect(v);
    v("towerType", towerType);
  }
};

}  // namespace game
