#pragma once

#include "game/Stats/OperatorType.h"

namespace game {

// One upgrade entry of a level table: becomes one modifier of its stat when its level is reached. The
// character, gathering-building and generation-building tables differ only in their stat enumeration.
template <class TStat, TStat DefaultStat>
struct BasicStatUpgrade {
  using StatEnum = TStat;

  TStat statType = DefaultStat;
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
