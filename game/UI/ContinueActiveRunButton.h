/*
 * Declares a button whose Pressed method is exposed by name through Reflect and whose services
 * arrive through Inject.
 */
#pragma once

#include "engine/core/Component.h"

namespace game {

class AnalyticsManager;
class GameSceneSO;
class ISceneLoader;
class SaveLoadSystem;
class SceneRegistry;

// Resumes the saved run in its level.
class ContinueActiveRunButton : public engine::Component {
 public:
  // Filled in by OnEnable; while it is null, Pressed logs an error instead of loading.
  GameSceneSO* activeRunSceneSO = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void Pressed();

  template <class V>
  void Reflect(V& v) {
    v.Method("Pressed", &ContinueActiveRunButton::Pressed);
  }

 protected:
  void OnEnable() override;

 private:
  SaveLoadSystem* saveLoadSystem = nullptr;
  ISceneLoader* sceneLoader = nullptr;
  SceneRegistry* sceneRegistry = nullptr;
  AnalyticsManager* analyticsManager = nullptr;
};

}  // namespace game
