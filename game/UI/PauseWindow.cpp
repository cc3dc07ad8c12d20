#include "game/UI/PauseWindow.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/GameplayLoopManager.h"

namespace game {

void PauseWindow::Inject(engine::Resolver& resolver) {
  GameplayLoopManager& loop = resolver.Resolve<GameplayLoopManager>();
  if (resolver.isChecking()) return;
  gameplayLoopManager = &loop;
}

void PauseWindow::OnOpened() {
  if (gameplayLoopManager != nullptr) gameplayLoopManager->Pause();
}

void PauseWindow::OnClosed() {
  if (gameplayLoopManager != nullptr) gameplayLoopManager->Unpause(false);
}

}  // namespace game
