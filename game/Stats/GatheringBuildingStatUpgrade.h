#pragma once

#include "game/Stats/GatheringBuildingStatType.h"
#include "game/Stats/OperatorType.h"

namespace game {

struct GatheringBuildingStatUpgrade {
  GatheringBuildingStatType statType = GatheringBuildingStatType::GathererCount;
  OperatorType operatorType = OperatorType::Add;
  float value = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("statType", statType);
    v("operatorType", operatorType);
    v("value", value);
  }
};

}  // namespace game
