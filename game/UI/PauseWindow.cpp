/*
 * Ties one pause to the window being open: OnOpened pauses the bound run and OnClosed unpauses it,
 * and both do nothing once the injecting resolver is disposed.
 */
#include "game/UI/PauseWindow.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/IPauseCounter.h"

namespace game {

void PauseWindow::Inject(engine::Resolver& resolver) {
  IPauseCounter& run = resolver.Resolve<IPauseCounter>();
  if (resolver.isChecking()) return;
  gameplayLoopManager.Bind(run, resolver);
}

void PauseWindow::OnOpened() {
  if (IPauseCounter* run = gameplayLoopManager.Get()) run->Pause();
}

void PauseWindow::OnClosed() {
  if (IPauseCounter* run = gameplayLoopManager.Get()) run->Unpause(false);
}

}  // namespace game
