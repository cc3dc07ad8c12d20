/*
 * Separates the code that raises events from where they go.
 */
#pragma once

#include <string>
#include <vector>

#include "game/Analytics/AnalyticsEvent.h"
#include "game/Analytics/AnalyticsParameter.h"

namespace game {

// Where analytics events go.
class IAnalyticsProvider {
 public:
  // Virtual because AnalyticsManager deletes its provider through this interface.
  virtual ~IAnalyticsProvider() = default;
  virtual void Initialize() = 0;
  virtual void LogEvent(const AnalyticsEvent& analyticsEvent) = 0;
  virtual void LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace game
