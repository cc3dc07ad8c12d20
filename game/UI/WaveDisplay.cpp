/*
 * Shows the wave number and a countdown that follow the wave manager. Injection binds the manager,
 * enabling draws the current state and subscribes, and a change of wave redraws both parts.
 * Pausing is polled in Update by comparing the manager's state with wasPaused.
 */
#include "game/UI/WaveDisplay.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/Gameplay/Spawning/WaveManager.h"

namespace game {

void WaveDisplay::Inject(engine::Resolver& resolver) {
  // A level without waves still opens its window; the display shows nothing.
  WaveManager* manager = resolver.TryResolve<WaveManager>();
  if (resolver.isChecking()) return;
  // Cleared before binding, so that a level without a manager does not leave the previous level's
  // one in place.
  waveManager = {};
  if (manager != nullptr) waveManager.Bind(*manager, resolver);
}

void WaveDisplay::OnEnable() {
  WaveManager* manager = waveManager.Get();
  if (manager == nullptr) return;
  // Drawn by hand first, because wave changes that happened while the display was disabled did not
  // reach it.
  RefreshWaveCount();
  RefreshTimer();
  manager->onCurrentWaveChanged.Add(this, &WaveDisplay::OnCurrentWaveChanged);
  // Remembers which manager holds the handler. waveManager may be bound to another one before
  // OnDisable runs, and the handler has to be removed from the one it was added to.
  subscribedTo.Reset(manager);
}

void WaveDisplay::OnDisable() {
  if (WaveManager* manager = subscribedTo.Get())
    manager->onCurrentWaveChanged.Remove(this, &WaveDisplay::OnCurrentWaveChanged);
  subscribedTo.Reset();
}

void WaveDisplay::OnCurrentWaveChanged() {
  RefreshWaveCount();
  RefreshTimer();
}

void WaveDisplay::RefreshWaveCount() {
  WaveManager* manager = waveManager.Get();
  if (manager == nullptr || !text) return;
  const WaveConfig* config = manager->GetWaveConfig();
  const int total = config != nullptr ? config->GetWaveCount() : 0;
  // The index counts from zero: index 2 of 10 waves shows "3/10". Without a config the total is 0.
  text->SetText(fmt::format("{}/{}", manager->CurrentWaveIndex() + 1, total));
}

void WaveDisplay::RefreshTimer() {
  WaveManager* manager = waveManager.Get();
  if (manager == nullptr || !timer) return;
  wasPaused = manager->IsPaused();
  engine::GameObject& timerObject = timer->gameObject();
  const float untilNext = manager->DurationUntilNextWave();
  if (wasPaused || untilNext <= 0.0f) {
    timerObject.SetActive(false);
    return;
  }
  timerObject.SetActive(true);
  timer->StartTimer(untilNext);
}

void WaveDisplay::Update() {
  WaveManager* manager = subscribedTo.Get();
  if (manager == nullptr || manager->IsPaused() == wasPaused) return;
  // Flipped before the timer check, so the flag keeps step with the manager even when no timer is
  // assigned.
  wasPaused = !wasPaused;
  if (!timer) return;
  if (wasPaused) {
    timer->PauseTimer();
  } else if (timer->gameObject().activeSelf() && !timer->IsComplete()) {
    // The manager's own count stood still as long, so the held time is still right.
    timer->ResumeTimer();
  } else {
    // Reached when the countdown was hidden or had run out, for instance when the display opened
    // during a pause; there is nothing to resume, so it starts from the manager's remaining time.
    RefreshTimer();
  }
}

}  // namespace game
