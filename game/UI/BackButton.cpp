/*
 * Takes the UI manager from the resolver and hands a press on to its Return; without a manager,
 * nothing happens.
 */
#include "game/UI/BackButton.h"

#include "engine/di/Resolver.h"
#include "game/UI/UIManager.h"

namespace game {

void BackButton::Inject(engine::Resolver& resolver) {
  UIManager& ui = resolver.Resolve<UIManager>();
  if (resolver.isChecking()) return;
  uiManager = &ui;
}

void BackButton::OpenPreviousWindow() {
  if (uiManager != nullptr) uiManager->Return();
}

}  // namespace game
