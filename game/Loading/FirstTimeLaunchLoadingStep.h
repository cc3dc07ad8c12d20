#pragma once

#include "game/Loading/ILoadingStep.h"
#include "game/Loading/LoadingSequencePriority.h"

namespace engine {
class Resolver;
}

namespace game {

class LaunchOptions;
class SaveLoadSystem;
class SceneLoader;
class SceneRegistry;

// On a first launch (the option asks for it and no level was ever cleared) goes straight into the starter
// world, dropping the in-memory active run when no tutorial was ever recorded.
class FirstTimeLaunchLoadingStep : public ILoadingStep {
 public:
  explicit FirstTimeLaunchLoadingStep(engine::Resolver& resolver);
  int Priority() const override { return LoadingSequencePriority::FirstTimeLaunch; }
  engine::Routine Execute() override;

  bool isLoaded = false;

 private:
  SceneLoader* sceneLoader;
  SceneRegistry* sceneRegistry;
  SaveLoadSystem* saveLoadSystem;
  LaunchOptions* launchOptions;
};

}  // namespace game
