#pragma once

#include "game/Stats/StatType.h"

namespace game {

// A stat question and, after PerformQuery, its answer: the caller puts the base value in `value`.
// Query<> asks a character stat; Query<GatheringBuildingStatType> and the like ask building stats.
template <class T = StatType>
class Query {
 public:
  Query(T statType, float value) : statType(statType), value(value) {}

  T statType;
  float value;
};

}  // namespace game
