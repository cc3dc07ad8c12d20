#pragma once

#include <cstdint>

#include "game/Generic/EnumSupport.h"

namespace game {

// Only GathererCount is queried; ResourcesOnWaveEnd modifiers of a gathering building change nothing.
enum class GatheringBuildingStatType : std::int32_t {
  GathererCount = 0,
  ResourcesOnWaveEnd = 1,
};

REDOUBT_ENUM_NAMES(GatheringBuildingStatType, GathererCount, ResourcesOnWaveEnd)

}  // namespace game
