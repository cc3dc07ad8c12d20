#pragma once

#include <cstdint>
#include <span>

#include "engine/reflect/EnumName.h"

namespace game {

// Character stats. MovementSpeed is never queried: its modifiers are kept and change nothing.
enum class StatType : std::int32_t {
  Damage = 0,
  AbilityHaste = 1,
  Health = 2,
  Area = 3,
  MovementSpeed = 4,
};

// Content names the values by these names (or by number).
inline std::span<const engine::EnumName<StatType>> EnumNames(StatType) {
  static constexpr engine::EnumName<StatType> names[] = {{StatType::Damage, "Damage"},
                                                         {StatType::AbilityHaste, "AbilityHaste"},
                                                         {StatType::Health, "Health"},
                                                         {StatType::Area, "Area"},
                                                         {StatType::MovementSpeed, "MovementSpeed"}};
  return names;
}

}  // namespace game
