#pragma once

#include <cstdint>
#include <span>

#include "engine/reflect/EnumName.h"

namespace game {

// How FaceToCamera forms its facing direction.
enum class RotationType : std::int32_t {
  FreeRotation = 0,
  BillboardY = 1,
  LookAtCamera = 2,
  InverseLookAt = 3,
};

inline std::span<const engine::EnumName<RotationType>> EnumNames(RotationType) {
  static constexpr engine::EnumName<RotationType> names[] = {{RotationType::FreeRotation, "FreeRotation"},
                                                             {RotationType::BillboardY, "BillboardY"},
                                                             {RotationType::LookAtCamera, "LookAtCamera"},
                                                             {RotationType::InverseLookAt, "InverseLookAt"}};
  return names;
}

}  // namespace game
