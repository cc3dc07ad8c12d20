/*
 * Removes the active run and then asks for the main menu, in that order; a press does nothing
 * until both services have been injected.
 */
#include "game/UI/ReturnToMainMenuButton.h"

#include "engine/di/Resolver.h"
#include "game/Managers/ISceneLoader.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {

void ReturnToMainMenuButton::Inject(engine::Resolver& resolver) {
  ISceneLoader& loader = resolver.Resolve<ISceneLoader>();
  SaveLoadSystem& save = resolver.Resolve<SaveLoadSystem>();
  if (resolver.isChecking()) return;
  sceneLoader = &loader;
  saveLoadSystem = &save;
}

void ReturnToMainMenuButton::ReturnToMainMenu() {
  if (sceneLoader == nullptr || saveLoadSystem == nullptr) return;
  saveLoadSystem->RemoveActiveRun(true);
  sceneLoader->LoadMainMenu();
}

}  // namespace game
