#pragma once

#include <cstdint>
#include <span>

#include "engine/reflect/EnumName.h"

namespace game {

enum class ResourceGenerationBuildingStatType : std::int32_t {
  ResourcesOnWaveEnd = 0,
};

// Content names the values by these names (or by number).
inline std::span<const engine::EnumName<ResourceGenerationBuildingStatType>> EnumNames(
    ResourceGenerationBuildingStatType) {
  static constexpr engine::EnumName<ResourceGenerationBuildingStatType> names[] = {
      {ResourceGenerationBuildingStatType::ResourcesOnWaveEnd, "ResourcesOnWaveEnd"}};
  return names;
}

}  // namespace game
