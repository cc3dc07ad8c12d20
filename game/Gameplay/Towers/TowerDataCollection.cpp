/*
 * Finds a tower's data by scanning the catalogue's list from front to back, comparing type values.
 */
#include "game/Gameplay/Towers/TowerDataCollection.h"

namespace game {

bool TowerDataCollection::TryGetTowerDataForType(const std::string& towerType, const TowerDataSO*& data) const {
  for (const engine::AssetRef<TowerDataSO>& entry : towerDataList) {
    // Unset entries and entries without a type are passed over, so they never match, not even an
    // empty `towerType`.
    if (entry && entry->towerType && entry->towerType->value == towerType) {
      data = entry.Get();
      return true;
    }
  }
  data = nullptr;
  return false;
}

}  // namespace game
