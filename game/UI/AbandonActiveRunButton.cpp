/*
 * Removes the saved active run when Pressed is called, through the save system that Inject stores;
 * before injection a press does nothing.
 */
#include "game/UI/AbandonActiveRunButton.h"

#include "engine/di/Resolver.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {

void AbandonActiveRunButton::Inject(engine::Resolver& resolver) {
  SaveLoadSystem& save = resolver.Resolve<SaveLoadSystem>();
  if (resolver.isChecking()) return;
  saveLoadSystem = &save;
}

void AbandonActiveRunButton::Pressed() {
  if (saveLoadSystem != nullptr) saveLoadSystem->RemoveActiveRun(true);
}

}  // namespace game
