#pragma once

#include <cstdint>

#include "game/Generic/EnumSupport.h"

namespace game {

// Kinds of characters, as flags: a character's base stats carry one kind, an attack's target mask a set.
enum class CharacterType : std::int32_t {
  None = 0,
  Player = 1,
  Enemy = 2,
  Structure = 4,
  All = 7,
};

REDOUBT_ENUM_NAMES(CharacterType, None, Player, Enemy, Structure, All)
constexpr bool EnableFlagOperators(CharacterType) { return true; }

}  // namespace game
