/*
 * Turns game moments into named events. Each public logging method builds its parameter list and
 * passes it to Send, which forwards it to the provider made in Inject. Parameters are given as
 * Auto, so their type follows from the C++ value.
 */
#include "game/Analytics/AnalyticsManager.h"

#include "engine/di/Resolver.h"
#include "engine/services/AnalyticsClient.h"
#include "game/Analytics/AnalyticEvents.h"
#include "game/Analytics/ServiceAnalyticsProvider.h"

namespace game {

void AnalyticsManager::Inject(engine::Resolver& resolver) {
  // Resolved before the early return, so a checking pass also exercises this dependency.
  engine::AnalyticsClient& client = resolver.Resolve<engine::AnalyticsClient>();
  // A provider that is already set is kept, which makes a repeated Inject harmless and lets one be
  // assigned beforehand.
  if (resolver.isChecking() || provider) return;
  provider = std::make_unique<ServiceAnalyticsProvider>(client);
  provider->Initialize();
}

void AnalyticsManager::Send(std::string_view eventName, std::vector<AnalyticsParameter> parameters) {
  // Without a provider the event is dropped silently.
  if (provider) provider->LogEvent(std::string(eventName), parameters);
}

void AnalyticsManager::LogTutorialStep(const std::string& tutorialId, const TutorialActionAnalyticsData& data) {
  using P = AnalyticEventParameters::Tutorial;
  // Starts as the empty alternative; a step without a name still sends its key, with no value.
  AnalyticsParameter::Value stepName;
  if (data.stepName) stepName = *data.stepName;
  Send(AnalyticEvents::Tutorial::TutorialStepCleared,
       {{std::string(P::TutorialId), tutorialId, ParameterType::Auto},
        {std::string(P::TutorialStepName), stepName, ParameterType::Auto},
        {std::string(P::TutorialStepIndex), data.stepIndex, ParameterType::Auto}});
}

void AnalyticsManager::LogWaveStarted(int worldNumber, int waveNumber) {
  using P = AnalyticEventParameters::Gameplay;
  Send(AnalyticEvents::Gameplay::WaveStarted, {{std::string(P::WorldNumber), worldNumber, ParameterType::Auto},
                                               {std::string(P::WaveNumber), waveNumber, ParameterType::Auto}});
}

void AnalyticsManager::OnRunStarted(int worldNumber, bool isContinued) {
  using P = AnalyticEventParameters::Gameplay;
  Send(AnalyticEvents::Gameplay::RunStarted, {{std::string(P::WorldNumber), worldNumber, ParameterType::Auto},
                                              {std::string(P::IsContinued), isContinued, ParameterType::Auto}});
}

void AnalyticsManager::OnRunFinished(int worldNumber, int waveNumber, bool isVictory) {
  using P = AnalyticEventParameters::Gameplay;
  // Winning world 2 at wave 10 gives world_number 2, wave_number 10 and result true, which the
  // service provider sends as 1.
  Send(AnalyticEvents::Gameplay::RunFinished, {{std::string(P::WorldNumber), worldNumber, ParameterType::Auto},
                                               {std::string(P::WaveNumber), waveNumber, ParameterType::Auto},
                                               {std::string(P::WorldResult), isVictory, ParameterType::Auto}});
}

}  // namespace game
