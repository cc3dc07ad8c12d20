#pragma once

#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

// Waits for a time of the game clock.
class TimerAction : public BaseTutorialAction {
 public:
  float duration = 1.0f;

  void StartAction() override;
  void UpdateAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
    v("duration", duration);
  }

 private:
  float currentTime = 0.0f;
};

}  // namespace game
