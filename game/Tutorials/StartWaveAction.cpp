/*
 * Asks the WaveManager for the next wave and finishes within the same StartAction call.
 */
#include "game/Tutorials/StartWaveAction.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/Spawning/WaveManager.h"

namespace game {

void StartWaveAction::Inject(engine::Resolver& resolver) {
  WaveManager& waves = resolver.Resolve<WaveManager>();
  if (resolver.isChecking()) return;
  waveManager = &waves;
}

void StartWaveAction::StartAction() {
  BaseTutorialAction::StartAction();
  // The result is not looked at: the action completes whether or not a wave started.
  if (waveManager != nullptr) waveManager->TryStartNextWave();
  CompleteAction();
}

}  // namespace game
