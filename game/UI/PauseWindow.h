#pragma once

#include "game/UI/ScopedService.h"
#include "game/UI/Window.h"

namespace game {

class IPauseCounter;

// Holds one pause of the level's run from opening to closing; only a level scope can inject it.
class PauseWindow : public Window {
 public:
  // The level's run, while its scope lives.
  ScopedService<IPauseCounter> gameplayLoopManager;

  void Inject(engine::Resolver& resolver) override;
  void OnOpened() override;
  void OnClosed() override;

  template <class V>
  void Reflect(V& v) {
    Window::Reflect(v);
  }
};

}  // namespace game
