#pragma once

#include <cstdint>

#include "game/Generic/EnumSupport.h"

namespace game {

// How FaceToCamera forms its facing direction.
enum class RotationType : std::int32_t {
  FreeRotation = 0,
  BillboardY = 1,
  LookAtCamera = 2,
  InverseLookAt = 3,
};

REDOUBT_ENUM_NAMES(RotationType, FreeRotation, BillboardY, LookAtCamera, InverseLookAt)

}  // namespace game
