/*
 * Collects an event's name and typed parameters for a provider to log. Each typed adder goes
 * through AddParameter with its type fixed, so nothing is left to be deduced.
 */
#pragma once

#include <string>
#include <vector>

#include "game/Analytics/AnalyticsParameter.h"

namespace game {

// An event name with its parameters in order; the adders chain.
class AnalyticsEvent {
 public:
  std::string eventName;
  std::vector<AnalyticsParameter> parameters;

  // Inside the parentheses the name means the argument, which is moved into the member.
  explicit AnalyticsEvent(std::string eventName) : eventName(std::move(eventName)) {}

  AnalyticsEvent& AddParameter(std::string key, AnalyticsParameter::Value value, ParameterType type) {
    // Appends without looking for an equal key, so duplicates stay, in call order.
    parameters.emplace_back(std::move(key), std::move(value), type);
    return *this;
  }
  AnalyticsEvent& AddInt(std::string key, int value) {
    return AddParameter(std::move(key), value, ParameterType::Integer);
  }
  AnalyticsEvent& AddFloat(std::string key, float value) {
    return AddParameter(std::move(key), value, ParameterType::Float);
  }
  AnalyticsEvent& AddString(std::string key, std::string value) {
    return AddParameter(std::move(key), std::move(value), ParameterType::String);
  }
  AnalyticsEvent& AddBool(std::string key, bool value) {
    return AddParameter(std::move(key), value, ParameterType::Boolean);
  }
};

}  // namespace game
