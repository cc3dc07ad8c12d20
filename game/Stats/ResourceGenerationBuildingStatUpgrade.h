#pragma once

#include "game/Stats/OperatorType.h"
#include "game/Stats/ResourceGenerationBuildingStatType.h"

namespace game {

struct ResourceGenerationBuildingStatUpgrade {
  ResourceGenerationBuildingStatType statType = ResourceGenerationBuildingStatType::ResourcesOnWaveEnd;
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
