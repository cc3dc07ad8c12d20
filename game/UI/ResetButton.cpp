/*
 * Erases the save and quits when pressed, with Awake deciding whether the button is visible at
 * all. Injection has to come before Awake, because missing launch options hide the button.
 */
#include "game/UI/ResetButton.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/Managers/LaunchOptions.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {

void ResetButton::Inject(engine::Resolver& resolver) {
  SaveLoadSystem& save = resolver.Resolve<SaveLoadSystem>();
  LaunchOptions& options = resolver.Resolve<LaunchOptions>();
  engine::Application& app = resolver.Resolve<engine::Application>();
  if (resolver.isChecking()) return;
  saveLoadSystem = &save;
  launchOptions = &options;
  application = &app;
}

void ResetButton::Awake() { gameObject().SetActive(launchOptions != nullptr && launchOptions->ShowsDebugButtons()); }

void ResetButton::ResetSaveFile() {
  // One test covers `application` too, since Inject sets all three pointers together or none.
  if (saveLoadSystem == nullptr) return;
  saveLoadSystem->ResetAllData();
  application->Quit();
}

}  // namespace game
