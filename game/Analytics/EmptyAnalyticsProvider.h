#pragma once

#include <string>
#include <vector>

#include "game/Analytics/IAnalyticsProvider.h"

namespace game {

// Sends nothing; it can describe the parameters for development logs.
class EmptyAnalyticsProvider : public IAnalyticsProvider {
 public:
  void Initialize() override {}
  void LogEvent(const AnalyticsEvent& analyticsEvent) override {
    LogEvent(analyticsEvent.eventName, analyticsEvent.parameters);
  }
  void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}

  // "<color=yellow>key</color>=<color=white>value</color>" per parameter, joined with ", ".
  static std::string Describe(const std::vector<AnalyticsParameter>& parameters);
};

}  // namespace game
