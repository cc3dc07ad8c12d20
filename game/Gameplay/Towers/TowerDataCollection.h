#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Gameplay/Towers/TowerDataSO.h"

namespace game {

// The level's tower catalogue: the tower types its slots can build, in the order the tower list shows them.
class TowerDataCollection : public engine::Asset {
 public:
  std::vector<engine::AssetRef<TowerDataSO>> towerDataList;

  const std::vector<engine::AssetRef<TowerDataSO>>& GetTowerDataList() const { return towerDataList; }
  // The first entry, in list order, whose type value is exactly `towerType`; false and null when none is.
  bool TryGetTowerDataForType(const std::string& towerType, const TowerDataSO*& data) const;

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("towerDataList", towerDataList);
  }
};

}  // namespace game
