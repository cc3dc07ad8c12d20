#pragma once

#include <concepts>
#include <span>
#include <type_traits>

#include "engine/reflect/EnumName.h"

// The name table and flag operators of the game's enums, written once here instead of in each enum's header.

// Defines the enum's name table (EnumNames, see engine/reflect/EnumName.h) from its enumerators, each named as
// written, so a name can never drift from its value. Put it after the enum, in the enum's namespace:
//
//   enum class RotationType : std::int32_t { FreeRotation = 0, BillboardY = 1 };
//   REDOUBT_ENUM_NAMES(RotationType, FreeRotation, BillboardY)
//
// Content then names the values by these names (or by number). Up to 80 enumerators.
#define REDOUBT_ENUM_NAMES(Enum, ...)                                              \
  inline std::span<const ::engine::EnumName<Enum>> EnumNames(Enum) {               \
    static constexpr ::engine::EnumName<Enum> names[] = {                          \
        REDOUBT_DETAIL_FOR_EACH(REDOUBT_DETAIL_ENUM_NAME_ROW, Enum, __VA_ARGS__)}; \
    return names;                                                                  \
  }

#define REDOUBT_DETAIL_ENUM_NAME_ROW(Enum, value) {Enum::value, #value},

// macro(arg, x) for every x of the list: each rescan that EXPAND forces takes one step (some 85 in all).
#define REDOUBT_DETAIL_FOR_EACH(macro, arg, ...) \
  __VA_OPT__(REDOUBT_DETAIL_EXPAND(REDOUBT_DETAIL_FOR_EACH_STEP(macro, arg, __VA_ARGS__)))
#define REDOUBT_DETAIL_FOR_EACH_STEP(macro, arg, first, ...) \
  macro(arg, first) __VA_OPT__(REDOUBT_DETAIL_FOR_EACH_AGAIN REDOUBT_DETAIL_PARENS(macro, arg, __VA_ARGS__))
#define REDOUBT_DETAIL_FOR_EACH_AGAIN() REDOUBT_DETAIL_FOR_EACH_STEP
#define REDOUBT_DETAIL_PARENS ()
#define REDOUBT_DETAIL_EXPAND(...) \
  REDOUBT_DETAIL_EXPAND2(REDOUBT_DETAIL_EXPAND2(REDOUBT_DETAIL_EXPAND2(REDOUBT_DETAIL_EXPAND2(__VA_ARGS__))))
#define REDOUBT_DETAIL_EXPAND2(...) \
  REDOUBT_DETAIL_EXPAND1(REDOUBT_DETAIL_EXPAND1(REDOUBT_DETAIL_EXPAND1(REDOUBT_DETAIL_EXPAND1(__VA_ARGS__))))
#define REDOUBT_DETAIL_EXPAND1(...) \
  REDOUBT_DETAIL_EXPAND0(REDOUBT_DETAIL_EXPAND0(REDOUBT_DETAIL_EXPAND0(REDOUBT_DETAIL_EXPAND0(__VA_ARGS__))))
#define REDOUBT_DETAIL_EXPAND0(...) __VA_ARGS__

namespace game {

// An enum of bit flags opts into the operators below with a function found next to it by argument-dependent
// lookup:
//
//   enum class CharacterType : std::int32_t { None = 0, Player = 1, Enemy = 2 };
//   constexpr bool EnableFlagOperators(CharacterType) { return true; }
template <class E>
concept FlagEnum = std::is_enum_v<E> && requires(E e) {
  { EnableFlagOperators(e) } -> std::same_as<bool>;
};

template <FlagEnum E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}
template <FlagEnum E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}
template <FlagEnum E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}
template <FlagEnum E>
constexpr E& operator&=(E& a, E b) {
  return a = a & b;
}

// Every flag of `flags` is set in `value` (true for no flags).
template <FlagEnum E>
constexpr bool HasFlag(E value, E flags) {
  return (value & flags) == flags;
}
// `a` and `b` share at least one flag.
template <FlagEnum E>
constexpr bool SharesAnyFlag(E a, E b) {
  return (a & b) != E{};
}

}  // namespace game
