/*
 * Passes the configured pause flag to the WaveManager and finishes within StartAction, so
 * UpdateAction has nothing to do.
 */
#include "game/Tutorials/PauseWaveSpawningAction.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/Spawning/WaveManager.h"

namespace game {

void PauseWaveSpawningAction::Inject(engine::Resolver& resolver) {
  WaveManager& waves = resolver.Resolve<WaveManager>();
  if (resolver.isChecking()) return;
  waveManager = &waves;
}

void PauseWaveSpawningAction::StartAction() {
  BaseTutorialAction::StartAction();
  if (waveManager != nullptr) waveManager->Pause(pause);
  // Completes even without a manager, so the tutorial is not held up.
  CompleteAction();
}

}  // namespace game
