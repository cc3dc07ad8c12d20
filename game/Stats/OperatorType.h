/*
 * Selects which operation StatModifierFactory builds; a value outside these two makes its Create
 * throw.
 */
#pragma once

#include <cstdint>

#include "game/Generic/EnumSupport.h"

namespace game {

enum class OperatorType : std::int32_t {
  Add = 0,
  Multiply = 1,
};

REDOUBT_ENUM_NAMES(OperatorType, Add, Multiply)

}  // namespace game
