#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/tasks/Task.h"
#include "game/Managers/GameSceneSO.h"

namespace engine {
class AnalyticsClient;
class Application;
class SceneManager;
}  // namespace engine

namespace game {

// The first scene's one component: readies the analytics client and loads the persistent-managers scene,
// which stays loaded for the life of the application. When that scene cannot load, the application is asked
// to quit with status 1.
class Bootstrapper : public engine::Component {
 public:
  engine::AssetRef<GameSceneSO> persistentManagersScene;

  void Inject(engine::Resolver& resolver) override;

  template <class V>
  void Reflect(V& v) {
    v("persistentManagersScene", persistentManagersScene);
  }

 protected:
  void Start() override;

 private:
  engine::Task<> Boot();

  engine::AnalyticsClient* analytics = nullptr;
  engine::SceneManager* scenes = nullptr;
  engine::Application* application = nullptr;
};

}  // namespace game
