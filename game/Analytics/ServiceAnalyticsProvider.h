#pragma once

#include <vector>

#include "engine/services/AnalyticsClient.h"
#include "game/Analytics/IAnalyticsProvider.h"

namespace game {

// Sends events through the platform's analytics client, converting the game's typed parameters.
class ServiceAnalyticsProvider : public IAnalyticsProvider {
 public:
  // The client must outlive the provider.
  explicit ServiceAnalyticsProvider(engine::AnalyticsClient& client) : client(&client) {}

  void Initialize() override {}
  void LogEvent(const AnalyticsEvent& analyticsEvent) override;
  void LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override;

  static std::vector<engine::AnalyticsClient::Parameter> ConvertToServiceParameters(
      const std::vector<AnalyticsParameter>& parameters);
  // Text, 64-bit integers (flags as 1 or 0) and doubles; a 3-vector becomes "<key>_x", "_y" and "_z".
  static std::vector<engine::AnalyticsClient::Parameter> ConvertToServiceParameter(const AnalyticsParameter& parameter);

 private:
  engine::AnalyticsClient* client;
};

}  // namespace game
