#pragma once

#include "game/Stats/OperatorType.h"
#include "game/Stats/StatType.h"

namespace game {

// One upgrade entry: becomes one modifier when its level is reached.
struct StatUpgrade {
  StatType statType = StatType::Damage;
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
