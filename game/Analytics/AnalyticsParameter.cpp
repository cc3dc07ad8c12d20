/*
 * Settles a parameter's type when it is built and renders values as text for the providers.
 */
#include "game/Analytics/AnalyticsParameter.h"

#include <fmt/format.h>

namespace game {

// The argument has been moved from by the time the type is chosen, so the member is read through
// this. That relies on value being declared before type in the class.
AnalyticsParameter::AnalyticsParameter(std::string key, Value value, ParameterType type)
    : key(std::move(key)),
      value(std::move(value)),
      type(type == ParameterType::Auto ? DetermineType(this->value) : type) {}

// A double or a vector keeps its own type only if the caller names it; under Auto it becomes
// String.
ParameterType AnalyticsParameter::DetermineType(const Value& value) {
  if (std::holds_alternative<int>(value)) return ParameterType::Integer;
  if (std::holds_alternative<float>(value)) return ParameterType::Float;
  if (std::holds_alternative<bool>(value)) return ParameterType::Boolean;
  return ParameterType::String;
}

std::string AnalyticsParameter::ToText(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int i) const { return std::to_string(i); }
    // Shortest text that reads back to the same float: 0.1f gives 0.1.
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(double d) const { return fmt::format("{}", d); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const engine::Vector3& v) const { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace game
