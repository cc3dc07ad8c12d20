#pragma once

#include <cstdint>
#include <span>

#include "engine/reflect/EnumName.h"

namespace game {

// Kinds of characters, as flags: a character's base stats carry one kind, an attack's target mask a set.
enum class CharacterType : std::int32_t {
  None = 0,
  Player = 1,
  Enemy = 2,
  Structure = 4,
  All = 7,
};

// Content names the values by these names (or by number).
inline std::span<const engine::EnumName<CharacterType>> EnumNames(CharacterType) {
  static constexpr engine::EnumName<CharacterType> names[] = {{CharacterType::None, "None"},
                                                              {CharacterType::Player, "Player"},
                                                              {CharacterType::Enemy, "Enemy"},
                                                              {CharacterType::Structure, "Structure"},
                                                              {CharacterType::All, "All"}};
  return names;
}

constexpr CharacterType operator|(CharacterType a, CharacterType b) {
  return static_cast<CharacterType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr CharacterType operator&(CharacterType a, CharacterType b) {
  return static_cast<CharacterType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr CharacterType& operator|=(CharacterType& a, CharacterType b) { return a = a | b; }
constexpr CharacterType& operator&=(CharacterType& a, CharacterType b) { return a = a & b; }

// Every flag of `flags` is set in `value` (true for None).
constexpr bool HasFlag(CharacterType value, CharacterType flags) { return (value & flags) == flags; }
// `a` and `b` share at least one flag.
constexpr bool SharesAnyFlag(CharacterType a, CharacterType b) { return (a & b) != CharacterType::None; }

}  // namespace game
