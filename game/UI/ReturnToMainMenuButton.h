#pragma once

#include "engine/core/Component.h"

namespace game {

class ISceneLoader;
class SaveLoadSystem;

// Leaves the level for the main menu when its button is pressed, abandoning the run: the active run is
// removed and the save written first.
class ReturnToMainMenuButton : public engine::Component {
 public:
  ISceneLoader* sceneLoader = nullptr;
  SaveLoadSystem* saveLoadSystem = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void ReturnToMainMenu();

  template <class V>
  void Reflect(V& v) {
    v.Method("ReturnToMainMenu", &ReturnToMainMenuButton::ReturnToMainMenu);
  }
};

}  // namespace game
