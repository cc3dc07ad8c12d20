#pragma once

#include <cstdint>
#include <span>

#include "engine/reflect/EnumName.h"

namespace game {

// Only GathererCount is queried; ResourcesOnWaveEnd modifiers of a gathering building change nothing.
enum class GatheringBuildingStatType : std::int32_t {
  GathererCount = 0,
  ResourcesOnWaveEnd = 1,
};

// Content names the values by these names (or by number).
inline std::span<const engine::EnumName<GatheringBuildingStatType>> EnumNames(GatheringBuildingStatType) {
  static constexpr engine::EnumName<GatheringBuildingStatType> names[] = {
      {GatheringBuildingStatType::GathererCount, "GathererCount"},
      {GatheringBuildingStatType::ResourcesOnWaveEnd, "ResourcesOnWaveEnd"}};
  return names;
}

}  // namespace game
