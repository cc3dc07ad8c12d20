#pragma once

#include <memory>
#include <string>

#include "game/Analytics/IAnalyticsProvider.h"
#include "game/Analytics/TutorialActionAnalyticsData.h"
#include "game/Generic/Manager.h"

namespace game {

// Builds the game's four analytics events with their fixed names and hands them to the provider.
class AnalyticsManager : public Manager {
 public:
  std::unique_ptr<IAnalyticsProvider> provider;

  // Makes the service provider over the platform's analytics client.
  void Inject(engine::Resolver& resolver) override;

  void LogTutorialStep(const std::string& tutorialId, const TutorialActionAnalyticsData& data);
  void LogWaveStarted(int worldNumber, int waveNumber);
  void OnRunStarted(int worldNumber, bool isContinued);
  void OnRunFinished(int worldNumber, int waveNumber, bool isVictory);

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
  }

 private:
  void Send(std::string_view eventName, std::vector<AnalyticsParameter> parameters);
};

}  // namespace game
