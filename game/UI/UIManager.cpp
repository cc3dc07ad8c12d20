/*
 * Opens and closes screens and records which are open. Each opening first injects the screen and
 * shows it only if that succeeds. A single window is current, and showing another closes it,
 * whereas overlays gather in openedOverlays until they are closed.
 */
#include "game/UI/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/LifetimeScopeRegistry.h"
#include "engine/di/Resolver.h"

namespace game {

void UIManager::Inject(engine::Resolver& resolver) {
  if (resolver.isChecking()) return;
  parentResolver = &resolver;
}

bool UIManager::InjectToShow(engine::Component& screen, std::string_view shownAs, bool overlay) {
  auto* registry = world().GetSubsystem<engine::LifetimeScopeRegistry>();
  // A missing registry is treated like having no fitting scope: a warning and false.
  if (registry != nullptr && registry->TryInjectFromLoadedScopes(screen.gameObject()) != nullptr) return true;
  if (overlay) {
    engine::Log::Warning("Cannot show {}, no lifeTimeScope has the required dependencies", shownAs);
  } else {
    engine::Log::Warning("Cannot show {}, no lifeTimeScope has the required", shownAs);
  }
  return false;
}

void UIManager::CloseOverlay(Overlay* overlay) {
  for (auto it = openedOverlays.begin(); it != openedOverlays.end(); ++it) {
    // Without the null test, a null argument would match an entry whose overlay has been
    // destroyed.
    if (it->Get() != overlay || overlay == nullptr) continue;
    overlay->Close();
    openedOverlays.erase(it);
    // The erase invalidated the iterator, and ShowOverlay adds no overlay twice, so the search
    // ends here.
    return;
  }
}

void UIManager::CloseAllOverlays() {
  // Loops over a copy, so a Close that calls back into this manager cannot invalidate the
  // iteration.
  const std::vector<engine::Ref<Overlay>> open = openedOverlays;
  for (const engine::Ref<Overlay>& overlay : open) {
    if (overlay) overlay->Close();
  }
  openedOverlays.clear();
}

void UIManager::CloseCurrentWindow() {
  if (currentWindow) currentWindow->Close();
}

void UIManager::ClearWindowHistory() { windowHistory.clear(); }

void UIManager::Return() {
  while (!windowHistory.empty()) {
    engine::Ref<Window> popped = windowHistory.back();
    windowHistory.pop_back();
    // A window destroyed since it was pushed is no place to go back to.
    if (popped) {
      // With a menu and then a settings window in the history, this opens settings and leaves the
      // menu for the next return. Pushing the window being left would make that next return lead
      // back to it.
      OpenWindow(popped.Get(), false);
      return;
    }
  }
}

void UIManager::EnableLoadingScreen(bool enable) {
  if (!loadingScreen) {
    engine::Log::Warning("The UI manager has no loading screen");
    return;
  }
  if (enable) {
    // A load that starts right after the previous one keeps its screen.
    loadingScreen->CancelPendingClose();
    loadingScreen->Open();
    loadingScreen->SetLoadingProgress(0.0f, false);
  } else {
    loadingScreen->CloseDelayed(0.5f);
  }
}

bool UIManager::OpenWindow(Window* window, bool addCurrentToHistory) {
  if (window == nullptr || !InjectToShow(*window, window->gameObject().name(), false)) return false;
  ShowWindow(*window, addCurrentToHistory);
  return true;
}

bool UIManager::OpenOverlay(Overlay* overlay) {
  if (overlay == nullptr || !InjectToShow(*overlay, overlay->gameObject().name(), true)) return false;
  ShowOverlay(*overlay);
  return true;
}

void UIManager::ShowWindow(Window& window, bool addCurrentToHistory) {
  if (Window* current = currentWindow.Get()) {
    // Opening the window that is already current closes it and opens it again, and with this flag
    // set also puts it in the history.
    if (addCurrentToHistory) windowHistory.emplace_back(current);
    current->Close();
  }
  // Set before Open, so code that runs during the opening already finds the new window current.
  currentWindow.Reset(&window);
  window.Open();
  onWindowOpened.Invoke(&window);
}

void UIManager::ShowOverlay(Overlay& overlay) {
  for (const engine::Ref<Overlay>& open : openedOverlays) {
    // An overlay already open stays as it is, though its caller has just injected it again.
    if (open.Get() == &overlay) return;
  }
  overlay.Open();
  openedOverlays.emplace_back(&overlay);
}

}  // namespace game
