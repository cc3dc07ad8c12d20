/*
 * Takes its services at injection and checks at each opening whether to offer the saved run. The
 * offer needs a launch option with forceWorld1OnFirstLaunch set, at least one cleared level, and
 * an active run that has a level id.
 */
#include "game/UI/MainMenuWindow.h"

#include "engine/di/Resolver.h"
#include "game/Managers/LaunchOptions.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/UI/ContinueRunOverlay.h"
#include "game/UI/UIManager.h"

namespace game {

void MainMenuWindow::Inject(engine::Resolver& resolver) {
  SaveLoadSystem& save = resolver.Resolve<SaveLoadSystem>();
  UIManager& ui = resolver.Resolve<UIManager>();
  LaunchOptions& options = resolver.Resolve<LaunchOptions>();
  if (resolver.isChecking()) return;
  saveLoadSystem = &save;
  uiManager = &ui;
  launchOptions = &options;
}

void MainMenuWindow::OnOpened() { CheckForContinueRunPopup(); }

bool MainMenuWindow::CheckForContinueRunPopup() {
  LaunchOption* option = nullptr;
  if (launchOptions == nullptr || !launchOptions->TryGetLaunchOption(option) || !option->forceWorld1OnFirstLaunch) {
    return false;
  }
  const auto& data = saveLoadSystem->GameData;
  if (!data || data->clearedLevelIds.empty()) return false;
  if (data->ActiveRunData && data->ActiveRunData->LevelId) {
    ContinueRunOverlay* overlay = nullptr;
    // The result of opening is ignored: the method returns true even if the overlay did not open.
    uiManager->TryOpenOverlay(overlay);
  }
  return true;
}

}  // namespace game
