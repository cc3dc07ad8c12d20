/*
 * Shows or hides the button as waves start and end, and passes a press on to the wave manager.
 * Injection binds the manager, enabling subscribes to its events and sets the first visibility,
 * and disabling unsubscribes.
 */
#include "game/UI/NextWaveButton.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/Spawning/WaveManager.h"

namespace game {

void NextWaveButton::Inject(engine::Resolver& resolver) {
  // A level without waves still opens its window; the button does nothing.
  WaveManager* manager = resolver.TryResolve<WaveManager>();
  if (resolver.isChecking()) return;
  // Cleared first, so that a level without a wave manager does not keep the previous level's
  // binding.
  waveManager = {};
  if (manager != nullptr) waveManager.Bind(*manager, resolver);
}

bool NextWaveButton::SpawnsWavesManually() const {
  const WaveManager* manager = waveManager.Get();
  return manager != nullptr && manager->GetWaveConfig() != nullptr && manager->GetWaveConfig()->spawnWavesManually;
}

void NextWaveButton::OnEnable() {
  WaveManager* manager = waveManager.Get();
  if (manager == nullptr) return;
  if (!isSubscribed) {
    manager->onWaveStarted.Add(this, &NextWaveButton::OnWaveStarted);
    // Only a level whose waves start by hand offers the button again after a wave.
    subscribedToWaveEnd = SpawnsWavesManually();
    if (subscribedToWaveEnd) manager->onWaveEnded.Add(this, &NextWaveButton::OnWaveEnded);
    // Kept apart from waveManager, which a later injection may rebind: OnDisable must take the
    // handlers off the manager they were added to.
    subscribedTo.Reset(manager);
    isSubscribed = true;
  }
  // Wave events are missed while the button is disabled, so the state is read afresh here. Before
  // the first wave the button shows whatever spawnWavesManually says.
  ShowVisuals(!manager->IsWaveActive());
}

void NextWaveButton::OnDisable() {
  if (!isSubscribed) return;
  isSubscribed = false;
  WaveManager* manager = subscribedTo.Get();
  subscribedTo.Reset();
  if (manager == nullptr) return;
  manager->onWaveStarted.Remove(this, &NextWaveButton::OnWaveStarted);
  if (subscribedToWaveEnd) manager->onWaveEnded.Remove(this, &NextWaveButton::OnWaveEnded);
}

void NextWaveButton::StartNextWave() {
  if (WaveManager* manager = waveManager.Get()) manager->TryStartNextWave();
}

void NextWaveButton::OnWaveStarted() { ShowVisuals(false); }

void NextWaveButton::OnWaveEnded() {
  const WaveManager* manager = waveManager.Get();
  ShowVisuals(manager != nullptr && manager->HasWavesRemaining() && SpawnsWavesManually());
}

void NextWaveButton::ShowVisuals(bool show) {
  if (visuals) visuals->SetActive(show);
}

}  // namespace game
