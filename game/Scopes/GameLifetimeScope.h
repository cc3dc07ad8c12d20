#pragma once

#include <memory>

#include "engine/di/LifetimeScope.h"
#include "engine/reflect/AssetRef.h"
#include "game/Managers/LaunchOptions.h"
#include "game/Managers/SceneRegistry.h"
#include "game/SaveSystem/SaveSystemSettings.h"

namespace game {

class JSonSerializer;

// The application-wide scope of the persistent-managers scene: the save services, the loading sequence with
// its six steps, the scene-wide managers of its hierarchy, the scene registry and the launch options.
// Building it starts the loading sequence.
class GameLifetimeScope : public engine::LifetimeScope {
 public:
  engine::AssetRef<SceneRegistry> sceneRegistry;
  engine::AssetRef<LaunchOptions> launchOptions;
  // The save file's key; the built-in default when not set.
  engine::AssetRef<SaveSystemSettings> saveSystemSettings;

  template <class V>
  void Reflect(V& v) {
    engine::LifetimeScope::Reflect(v);
    v("sceneRegistry", sceneRegistry);
    v("launchOptions", launchOptions);
    v("saveSystemSettings", saveSystemSettings);
  }

 protected:
  void Configure(engine::ContainerBuilder& builder) override;

 private:
  SaveSystemSettings defaultSaveSettings;
};

}  // namespace game
