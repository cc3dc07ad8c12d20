#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseLevelUpgrade.h"
#include "game/Stats/ResourceGenerationBuildingUpgradeSO.h"

namespace game {

class ResourceGenerationBuildingLevelUpgrade : public BaseLevelUpgrade {
 public:
  engine::AssetRef<ResourceGenerationBuildingUpgradeSO> statUpgrade;

  template <class V>
  void Reflect(V& v) {
    BaseLevelUpgrade::Reflect(v);
    v("statUpgrade", statUpgrade);
    RequireStatUpgrade(v, statUpgrade);
  }
};

}  // namespace game
