#pragma once

#include "engine/core/Ref.h"
#include "game/Events/TowerChoiceRequestedEvent.h"
#include "game/UI/ScopedService.h"
#include "game/UI/TowerSelection.h"
#include "game/UI/Window.h"

namespace game {

class TowerChoiceRequestedChannel;

// The window of a level being played. It needs the level's tower-choice channel, so only a level scope can
// inject it.
class GameplayWindow : public Window {
 public:
  // The level's tower-choice channel while its scope lives (the name is historical).
  ScopedService<TowerChoiceRequestedChannel> waveStartedEventChannel;
  engine::Ref<TowerSelection> towerSelection;

  void Inject(engine::Resolver& resolver) override;
  void OnOpened() override;
  void OnClosed() override;
  void OnTowerSelectionRequested(const TowerChoiceRequestedEvent& data);

  template <class V>
  void Reflect(V& v) {
    Window::Reflect(v);
    v("towerSelection", towerSelection);
  }

 private:
  bool subscribed = false;
};

}  // namespace game
