#include "game/UI/AbandonActiveRunButton.h"

#include "engine/di/Resolver.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {

void AbandonActiveRunButton::Inject(engine::Resolver& resolver) {
  saveLoadSystem = &resolver.Resolve<SaveLoadSystem>();
}

void AbandonActiveRunButton::Pressed() {
  if (saveLoadSystem != nullptr) saveLoadSystem->RemoveActiveRun(true);
}

}  // namespace game
