#pragma once

#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

class WaveManager;

// Waits for a wave to end: any wave, or one ending once the wave index has reached the target.
class WaveEndedAction : public BaseTutorialAction {
 public:
  bool completeAfterSpecificWave = false;
  int targetWaveIndex = 0;
  WaveManager* waveManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void StartAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
    v("completeAfterSpecificWave", completeAfterSpecificWave);
    v("targetWaveIndex", targetWaveIndex);
  }

 protected:
  void Release() override;

 private:
  void OnWaveEnded();

  bool isSubscribed = false;
};

}  // namespace game
