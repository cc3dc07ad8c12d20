/*
 * Completes when a wave ends while the action is running. The subscription made in StartAction
 * lasts until Release, and isSubscribed keeps the two paired.
 */
#include "game/Tutorials/WaveEndedAction.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/Spawning/WaveManager.h"

namespace game {

void WaveEndedAction::Inject(engine::Resolver& resolver) {
  WaveManager& waves = resolver.Resolve<WaveManager>();
  if (resolver.isChecking()) return;
  waveManager = &waves;
}

void WaveEndedAction::StartAction() {
  BaseTutorialAction::StartAction();
  if (isSubscribed || waveManager == nullptr) return;
  waveManager->onWaveEnded.Add(this, &WaveEndedAction::OnWaveEnded);
  isSubscribed = true;
}

void WaveEndedAction::OnWaveEnded() {
  if (State() != TutorialActionState::Running) return;
  // With a target of 3, a wave ending at index 2 is ignored and one at 3 or later completes.
  if (completeAfterSpecificWave && waveManager->CurrentWaveIndex() < targetWaveIndex) return;
  CompleteAction();
}

void WaveEndedAction::Release() {
  if (!isSubscribed) return;
  waveManager->onWaveEnded.Remove(this, &WaveEndedAction::OnWaveEnded);
  isSubscribed = false;
}

}  // namespace game
