/*
 * Converts the game's parameters to the analytics client's and logs the event. Both LogEvent
 * overloads end in the same call, which flattens the list through ConvertToServiceParameter. The
 * declared type, not the held value, picks the conversion, so the two may differ.
 */
#include "game/Analytics/ServiceAnalyticsProvider.h"

namespace game {
namespace {

using ServiceParameter = engine::AnalyticsClient::Parameter;

// Widens int, float and double; a value of another kind counts as 0.
double AsNumber(const AnalyticsParameter::Value& value) {
  if (const auto* f = std::get_if<float>(&value)) return static_cast<double>(*f);
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* i = std::get_if<int>(&value)) return static_cast<double>(*i);
  return 0.0;
}

}  // namespace

void ServiceAnalyticsProvider::LogEvent(const AnalyticsEvent& analyticsEvent) {
  LogEvent(analyticsEvent.eventName, analyticsEvent.parameters);
}

void ServiceAnalyticsProvider::LogEvent(const std::string& eventName,
                                        const std::vector<AnalyticsParameter>& parameters) {
  client->LogEvent(eventName, ConvertToServiceParameters(parameters));
}

std::vector<ServiceParameter> ServiceAnalyticsProvider::ConvertToServiceParameters(
    const std::vector<AnalyticsParameter>& parameters) {
  std::vector<ServiceParameter> out;
  for (const AnalyticsParameter& parameter : parameters) {
    // One parameter can yield several, so the output may be longer than the input.
    for (ServiceParameter& converted : ConvertToServiceParameter(parameter)) out.push_back(std::move(converted));
  }
  return out;
}

std::vector<ServiceParameter> ServiceAnalyticsProvider::ConvertToServiceParameter(const AnalyticsParameter& p) {
  switch (p.type) {
    case ParameterType::Auto:
    case ParameterType::String:
      // No value keeps the key with an empty value instead of sending empty text.
      if (std::holds_alternative<std::monostate>(p.value)) return {ServiceParameter{p.key, {}}};
      return {ServiceParameter::Text(p.key, AnalyticsParameter::ToText(p.value))};
    case ParameterType::Integer:
      if (const auto* i = std::get_if<int>(&p.value)) return {ServiceParameter::Int64(p.key, *i)};
      // A float or double declared as Integer loses its fraction: 2.7 goes out as 2.
      return {ServiceParameter::Int64(p.key, static_cast<std::int64_t>(AsNumber(p.value)))};
    case ParameterType::Boolean:
      if (const auto* b = std::get_if<bool>(&p.value)) return {ServiceParameter::Int64(p.key, *b ? 1 : 0)};
      // Numbers and text are not read as flags; the key goes out without a value.
      return {ServiceParameter{p.key, {}}};
    case ParameterType::Float:
    case ParameterType::Double:
      return {ServiceParameter::Double(p.key, AsNumber(p.value))};
    case ParameterType::Vector3: {
      const auto* v = std::get_if<engine::Vector3>(&p.value);
      if (v == nullptr) return {ServiceParameter{p.key, {}}};
      // Key pos with (1, 2, 3) becomes pos_x 1, pos_y 2 and pos_z 3.
      return {ServiceParameter::Double(p.key + "_x", v->x), ServiceParameter::Double(p.key + "_y", v->y),
              ServiceParameter::Double(p.key + "_z", v->z)};
    }
  }
  // Reached only when the type is none of the named enumerators.
  return {ServiceParameter{p.key, {}}};
}

}  // namespace game
