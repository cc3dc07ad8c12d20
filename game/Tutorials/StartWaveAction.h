#pragma once

#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

class WaveManager;

// Starts the next wave, then completes at once.
class StartWaveAction : public BaseTutorialAction {
 public:
  WaveManager* waveManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void StartAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
  }
};

}  // namespace game
