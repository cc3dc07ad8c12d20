#pragma once

#include <string>
#include <variant>

#include "engine/math/MathTypes.h"
#include "game/Analytics/ParameterType.h"

namespace game {

// One typed parameter of an analytics event.
class AnalyticsParameter {
 public:
  // No value, text, integer, float, double, flag or 3-vector.
  using Value = std::variant<std::monostate, std::string, int, float, double, bool, engine::Vector3>;

  std::string key;
  Value value;
  ParameterType type = ParameterType::Auto;

  AnalyticsParameter() = default;
  // With Auto the type is decided from the value.
  AnalyticsParameter(std::string key, Value value, ParameterType type);

  // Integer, Float or Boolean for those values; String for anything else and for no value.
  static ParameterType DetermineType(const Value& value);
  // The value as text ("" for none).
  static std::string ToText(const Value& value);
};

}  // namespace game
