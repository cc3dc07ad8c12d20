#pragma once

#include "game/UI/Window.h"

namespace game {

class LaunchOptions;
class SaveLoadSystem;
class UIManager;

// The main menu; on opening it offers the saved run when the rules allow.
class MainMenuWindow : public Window {
 public:
  void Inject(engine::Resolver& resolver) override;
  void OnOpened() override;
  // True when the offer applies (whether or not there is a run to offer).
  bool CheckForContinueRunPopup();

  template <class V>
  void Reflect(V& v) {
    Window::Reflect(v);
  }

 private:
  SaveLoadSystem* saveLoadSystem = nullptr;
  UIManager* uiManager = nullptr;
  LaunchOptions* launchOptions = nullptr;
};

}  // namespace game
