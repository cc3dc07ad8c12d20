/*
 * Names the one stat that modifiers of a resource-generation building can target.
 */
#pragma once

#include <cstdint>

#include "game/Generic/EnumSupport.h"

namespace game {

enum class ResourceGenerationBuildingStatType : std::int32_t {
  ResourcesOnWaveEnd = 0,
};

REDOUBT_ENUM_NAMES(ResourceGenerationBuildingStatType, ResourcesOnWaveEnd)

}  // namespace game
