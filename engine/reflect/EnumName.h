#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

// One row of an enum's name table. Content names enum values by these names, or by number.
//
// An enum opts in with a function found by argument-dependent lookup, next to the enum:
//
//   enum class ActionType { None = 0, Attack = 1, Repair = 2, Gather = 3 };
//   inline std::span<const engine::EnumName<ActionType>> EnumNames(ActionType) {
//     static constexpr engine::EnumName<ActionType> names[] = {
//         {ActionType::None, "None"}, {ActionType::Attack, "Attack"},
//         {ActionType::Repair, "Repair"}, {ActionType::Gather, "Gather"}};
//     return names;
//   }
//
// Without a table an enum is read and written as its number. Values missing from the table (flag
// combinations, say) are written as numbers.
template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& row : std::span<const EnumName<E>>(EnumNames(E{}))) {
    if (row.name == name) return row.value;
  }
  return std::nullopt;
}

template <NamedEnum E>
std::optional<std::string_view> EnumToName(E value) {
  for (const auto& row : std::span<const EnumName<E>>(EnumNames(E{}))) {
    if (row.value == value) return row.name;
  }
  return std::nullopt;
}

}  // namespace engine
