#pragma once

#include "game/Stats/GatheringBuildingStatType.h"

namespace game {

// A typed twin of Query<GatheringBuildingStatType>; no operation takes it.
class GatheringBuildingStatQuery {
 public:
  GatheringBuildingStatQuery(GatheringBuildingStatType statType, float value) : statType(statType), value(value) {}

  GatheringBuildingStatType statType;
  float value;
};

}  // namespace game
