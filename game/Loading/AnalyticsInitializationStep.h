#pragma once

#include "game/Loading/ILoadingStep.h"
#include "game/Loading/LoadingSequencePriority.h"

namespace engine {
class AnalyticsClient;
class Resolver;
}  // namespace engine

namespace game {

class LaunchOptions;

// Sets the analytics user property "build_environment" from the launch option. The option is looked up when
// the step runs, after the launch type became Production, not when the step was made.
class AnalyticsInitializationStep : public ILoadingStep {
 public:
  static constexpr const char* kEnvironmentProperty = "build_environment";

  explicit AnalyticsInitializationStep(engine::Resolver& resolver);
  int Priority() const override { return LoadingSequencePriority::AnalyticsInitialization; }
  engine::Routine Execute() override;

 private:
  LaunchOptions* launchOptions;
  engine::AnalyticsClient* analytics;
};

}  // namespace game
