#pragma once

#include "game/Loading/ILoadingStep.h"
#include "game/Loading/LoadingSequencePriority.h"

namespace engine {
class Resolver;
}

namespace game {

class LaunchOptions;

// Fixes the launch type to Production, so every later reader sees the production switches.
class LaunchOptionsInitializationStep : public ILoadingStep {
 public:
  explicit LaunchOptionsInitializationStep(engine::Resolver& resolver);
  int Priority() const override { return LoadingSequencePriority::LaunchOptions; }
  engine::Routine Execute() override;

 private:
  LaunchOptions* launchOptions;
};

}  // namespace game
