#pragma once

#include <cstdint>

#include "game/Generic/EnumSupport.h"

namespace game {

// Character stats. MovementSpeed is never queried: its modifiers are kept and change nothing.
enum class StatType : std::int32_t {
  Damage = 0,
  AbilityHaste = 1,
  Health = 2,
  Area = 3,
  MovementSpeed = 4,
};

REDOUBT_ENUM_NAMES(StatType, Damage, AbilityHaste, Health, Area, MovementSpeed)

}  // namespace game
