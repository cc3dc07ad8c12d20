#pragma once

#include "engine/core/Event.h"
#include "game/Generic/Manager.h"

namespace game {

// One run of one level. So far it counts the pauses of the game clock and announces the run's start and end;
// the level start, the wave hooks and the end of the run join it with the run loop.
class GameplayLoopManager : public Manager {
 public:
  // True when a saved active run was resumed at level start.
  engine::Event<bool> onGameInitialized;
  // True for victory.
  engine::Event<bool> onRunEnded;

  // Stops the game clock and counts one pause request.
  void Pause();
  // Releases one request, or all with `force`; the clock runs again when none is left. Never below 0.
  void Unpause(bool force);
  int PauseCounter() const { return pauseCounter; }

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
  }

 protected:
  // A level unloaded while paused must not leave the clock stopped.
  void OnDestroy() override;

 private:
  int pauseCounter = 0;
};

}  // namespace game
