#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "game/Generic/Manager.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/Overlay.h"
#include "game/UI/Window.h"

namespace game {

// The one manager of screens: windows (one current, with a back-navigation history) and overlays above them.
// Windows and overlays are objects of the persistent scene listed in the editor; every opening, a return
// included, injects them from the first loaded scope that can satisfy them, which is how they reach the menu's
// or a level's services.
class UIManager : public Manager {
 public:
  // After every window change, with the new current window.
  engine::Event<Window*> onWindowOpened;
  engine::Resolver* parentResolver = nullptr;
  std::vector<engine::Ref<Window>> windows;
  std::vector<engine::Ref<Overlay>> overlays;
  engine::Ref<game::LoadingScreen> loadingScreen;
  std::vector<engine::Ref<Window>> windowHistory;
  engine::Ref<Window> currentWindow;
  std::vector<engine::Ref<Overlay>> openedOverlays;

  game::LoadingScreen* LoadingScreen() const { return loadingScreen.Get(); }
  Window* CurrentWindow() const { return currentWindow.Get(); }

  void Inject(engine::Resolver& resolver) override;

  // Opens the first listed window of type T, injected from the first loaded scope that can.
  template <class T>
  bool TryOpenWindow(T*& window, bool addToHistory);
  template <class T>
  bool TryOpenOverlay(T*& overlay);
  template <class T>
  void CloseOverlay();
  void CloseOverlay(Overlay* overlay);
  void CloseAllOverlays();
  // The closed window stays current, so a later opening closes it again.
  void CloseCurrentWindow();
  void ClearWindowHistory();
  // Back to the window on top of the history, injected again; the window left is not pushed.
  void Return();
  // Open (progress 0 at once, and a pending delayed close dropped) or close after 0.5 s.
  void EnableLoadingScreen(bool enable);
  // Inject, then show; false (with a warning naming the window's object) when no loaded scope can inject it.
  bool OpenWindow(Window* window, bool addCurrentToHistory);
  bool OpenOverlay(Overlay* overlay);

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
    v("windows", windows);
    v("overlays", overlays);
    v("loadingScreen", loadingScreen);
    v.Method("CloseAllOverlays", &UIManager::CloseAllOverlays);
    v.Method("Return", &UIManager::Return);
  }

 private:
  // Injects the screen's tree from the loaded scopes; false, with the warning naming `shownAs`, when none can.
  bool InjectToShow(engine::Component& screen, std::string_view shownAs, bool overlay);
  void ShowWindow(Window& window, bool addCurrentToHistory);
  void ShowOverlay(Overlay& overlay);
};

template <class T>
bool UIManager::TryOpenWindow(T*& window, bool addToHistory) {
  window = nullptr;
  T* candidate = nullptr;
  for (const engine::Ref<Window>& entry : windows) {
    if (auto* typed = dynamic_cast<T*>(entry.Get())) {
      candidate = typed;
      break;
    }
  }
  if (candidate == nullptr) return false;
  if (!InjectToShow(*candidate, engine::ShortTypeName(engine::TypeName<T>()), false)) return false;
  window = candidate;
  ShowWindow(*candidate, addToHistory);
  return true;
}

template <class T>
bool UIManager::TryOpenOverlay(T*& overlay) {
  overlay = nullptr;
  T* candidate = nullptr;
  for (const engine::Ref<Overlay>& entry : overlays) {
    if (auto* typed = dynamic_cast<T*>(entry.Get())) {
      candidate = typed;
      break;
    }
  }
  if (candidate == nullptr) return false;
  if (!InjectToShow(*candidate, engine::ShortTypeName(engine::TypeName<T>()), true)) return false;
  overlay = candidate;
  ShowOverlay(*candidate);
  return true;
}

template <class T>
void UIManager::CloseOverlay() {
  for (int i = static_cast<int>(openedOverlays.size()) - 1; i >= 0; --i) {
    Overlay* entry = openedOverlays[static_cast<std::size_t>(i)].Get();
    if (entry != nullptr && dynamic_cast<T*>(entry) == nullptr) continue;
    if (entry != nullptr) entry->Close();
    openedOverlays.erase(openedOverlays.begin() + i);
  }
}

}  // namespace game
