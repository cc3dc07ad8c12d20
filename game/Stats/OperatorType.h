#pragma once

#include <cstdint>
#include <span>

#include "engine/reflect/EnumName.h"

namespace game {

enum class OperatorType : std::int32_t {
  Add = 0,
  Multiply = 1,
};

// Content names the values by these names (or by number).
inline std::span<const engine::EnumName<OperatorType>> EnumNames(OperatorType) {
  static constexpr engine::EnumName<OperatorType> names[] = {{OperatorType::Add, "Add"},
                                                             {OperatorType::Multiply, "Multiply"}};
  return names;
}

}  // namespace game
