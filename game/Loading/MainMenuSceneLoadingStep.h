#pragma once

#include "game/Loading/ILoadingStep.h"
#include "game/Loading/LoadingSequencePriority.h"

namespace engine {
class Resolver;
class SceneManager;
}  // namespace engine

namespace game {

class SceneLoader;

// Loads the main menu, then unloads the first scene (build index 0).
class MainMenuSceneLoadingStep : public ILoadingStep {
 public:
  explicit MainMenuSceneLoadingStep(engine::Resolver& resolver);
  int Priority() const override { return LoadingSequencePriority::MainMenuSceneLoading; }
  engine::Routine Execute() override;

  bool isLoaded = false;

 private:
  SceneLoader* sceneLoader;
  engine::SceneManager* scenes;
};

}  // namespace game
