#pragma once

#include "game/Stats/BaseBuildingStatsSO.h"
#include "game/Stats/GatheringBuildingLevelUpgradesSO.h"

namespace game {

class BaseGatheringBuildingStatsSO : public BaseBuildingStatsSO<GatheringBuildingLevelUpgradesSO> {
 public:
  // Base of the GathererCount query: the workers the building keeps.
  int gathererCount = 1;

  int GathererCount() const { return gathererCount; }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("gathererCount", gathererCount);
    ReflectPriceAndLevels(v);
  }
};

}  // namespace game
