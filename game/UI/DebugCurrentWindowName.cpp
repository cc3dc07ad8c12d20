/*
 * Writes the name of the newly opened window's object into a label, driven by the UI manager's
 * onWindowOpened event. Start either hides the widget or subscribes it, and OnDestroy undoes the
 * subscription.
 */
#include "game/UI/DebugCurrentWindowName.h"

#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/Managers/LaunchOptions.h"
#include "game/UI/UIManager.h"

namespace game {

void DebugCurrentWindowName::Inject(engine::Resolver& resolver) {
  UIManager& ui = resolver.Resolve<UIManager>();
  LaunchOptions& options = resolver.Resolve<LaunchOptions>();
  if (resolver.isChecking()) return;
  uiManager = &ui;
  launchOptions = &options;
}

void DebugCurrentWindowName::Start() {
  LaunchOption* option = nullptr;
  // Hiding takes an option that was found and has debug buttons off; a failed lookup falls through
  // to subscribing.
  if (launchOptions != nullptr && launchOptions->TryGetLaunchOption(option) && !option->enableDebugButtons) {
    gameObject().SetActive(false);
    return;
  }
  if (uiManager == nullptr) return;
  uiManager->onWindowOpened.Add(this, &DebugCurrentWindowName::OnWindowOpened);
  subscribed = true;
  // Covers a window opened before this subscription.
  if (Window* current = uiManager->CurrentWindow()) OnWindowOpened(current);
}

void DebugCurrentWindowName::OnDestroy() {
  // The flag is false when Start hid the widget or never ran, so there is nothing to remove.
  if (subscribed && uiManager != nullptr)
    uiManager->onWindowOpened.Remove(this, &DebugCurrentWindowName::OnWindowOpened);
}

void DebugCurrentWindowName::OnWindowOpened(Window* window) {
  if (window != nullptr && text) text->SetText(window->gameObject().name());
}

}  // namespace game
