#include "game/UI/BackButton.h"

#include "engine/di/Resolver.h"
#include "game/UI/UIManager.h"

namespace game {

void BackButton::Inject(engine::Resolver& resolver) { uiManager = &resolver.Resolve<UIManager>(); }

void BackButton::OpenPreviousWindow() {
  if (uiManager != nullptr) uiManager->Return();
}

}  // namespace game
