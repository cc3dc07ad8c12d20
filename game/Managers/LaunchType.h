/*
 * Defines the launch types and the table that pairs each value with its text name.
 */
#pragma once

#include <span>

#include "engine/reflect/EnumName.h"

namespace game {

enum class LaunchType { Development = 0, Playable = 1, Production = 2 };

// The argument only selects the overload. The table is static, so the returned span stays valid.
inline std::span<const engine::EnumName<LaunchType>> EnumNames(LaunchType) {
  static constexpr engine::EnumName<LaunchType> names[] = {{LaunchType::Development, "Development"},
                                                           {LaunchType::Playable, "Playable"},
                                                           {LaunchType::Production, "Production"}};
  return names;
}

}  // namespace game
