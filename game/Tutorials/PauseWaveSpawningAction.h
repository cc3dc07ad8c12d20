#pragma once

#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

class WaveManager;

// Sets whether the automatic wave countdown is held, then completes at once.
class PauseWaveSpawningAction : public BaseTutorialAction {
 public:
  bool pause = false;
  WaveManager* waveManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void StartAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
    v("pause", pause);
  }
};

}  // namespace game
