#pragma once

#include <cstdint>

#include "game/Generic/EnumSupport.h"

namespace game {

// The player's actions that action priority arbitrates.
enum class ActionType : std::int32_t { None = 0, Attack = 1, Repair = 2, Gather = 3 };

REDOUBT_ENUM_NAMES(ActionType, None, Attack, Repair, Gather)

}  // namespace game
