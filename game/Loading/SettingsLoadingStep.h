#pragma once

#include "game/Loading/ILoadingStep.h"
#include "game/Loading/LoadingSequencePriority.h"

namespace engine {
class Resolver;
}

namespace game {

class SettingsManager;

// Applies the stored settings (or the defaults) and stores them.
class SettingsLoadingStep : public ILoadingStep {
 public:
  explicit SettingsLoadingStep(engine::Resolver& resolver);
  int Priority() const override { return LoadingSequencePriority::Settings; }
  engine::Routine Execute() override;

  bool isLoaded = false;

 private:
  SettingsManager* settingsManager;
};

}  // namespace game
