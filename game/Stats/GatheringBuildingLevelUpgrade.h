#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseLevelUpgrade.h"
#include "game/Stats/GatheringBuildingUpgradeSO.h"

namespace game {

class GatheringBuildingLevelUpgrade : public BaseLevelUpgrade {
 public:
  engine::AssetRef<GatheringBuildingUpgradeSO> statUpgrade;

  template <class V>
  void Reflect(V& v) {
    BaseLevelUpgrade::Reflect(v);
    v("statUpgrade", statUpgrade);
    RequireStatUpgrade(v, statUpgrade);
  }
};

}  // namespace game
