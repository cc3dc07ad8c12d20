/*
 * Turns a drop in the player's health into a vibration and an overlay flash. OnEnable listens for
 * player spawns and attaches to a player already present; Follow moves the health handler from one
 * player to the next. A hit restarts the Flash routine, and OnDisable detaches both handlers and
 * settles the overlay.
 */
#include "game/UI/DamageTakenFeedback.h"

#include "engine/core/RoutineWait.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/services/Vibration.h"
#include "game/Gameplay/EntityManager.h"

namespace game {

void DamageTakenFeedback::Inject(engine::Resolver& resolver) {
  // A level without a registry has no player to follow.
  EntityManager* entities = resolver.TryResolve<EntityManager>();
  engine::Vibration& device = resolver.Resolve<engine::Vibration>();
  if (resolver.isChecking()) return;
  // Drops the earlier level's registry even when this level has none.
  entityManager = {};
  if (entities != nullptr) entityManager.Bind(*entities, resolver);
  vibration = &device;
}

void DamageTakenFeedback::OnEnable() {
  EntityManager* entities = entityManager.Get();
  if (entities == nullptr) return;
  entities->onPlayerSpawned.Add(this, &DamageTakenFeedback::OnPlayerSpawned);
  // A player spawned before this window opened raises no further event, so it is picked up here.
  if (PlayerController* player = entities->GetPlayer()) Follow(player->GetBaseHealthController());
}

void DamageTakenFeedback::OnDisable() {
  if (EntityManager* entities = entityManager.Get()) {
    entities->onPlayerSpawned.Remove(this, &DamageTakenFeedback::OnPlayerSpawned);
  }
  Follow(nullptr);
  // A flash cut short would leave the overlay where it stood.
  if (flashRoutine.IsRunning()) {
    StopRoutine(flashRoutine);
    // Jumps to the curve's end, the same value a finished flash leaves.
    if (canvasGroup) canvasGroup->SetAlpha(flashCurve.Evaluate(1.0f));
  }
  flashRoutine = {};
}

void DamageTakenFeedback::OnPlayerSpawned() {
  EntityManager* entities = entityManager.Get();
  PlayerController* player = entities != nullptr ? entities->GetPlayer() : nullptr;
  if (player != nullptr) Follow(player->GetBaseHealthController());
}

// The handler is on one player's health at most, and there once.
void DamageTakenFeedback::Follow(IDamageable* health) {
  if (IDamageable* followed = followedHealth.Get()) {
    followed->OnHealthChanged().Remove(this, &DamageTakenFeedback::OnHealthChanged);
  }
  followedHealth.Reset(health);
  if (health == nullptr) return;
  // Removing before adding keeps a single registration, so one hit cannot vibrate twice.
  health->OnHealthChanged().Remove(this, &DamageTakenFeedback::OnHealthChanged);
  health->OnHealthChanged().Add(this, &DamageTakenFeedback::OnHealthChanged);
}

void DamageTakenFeedback::OnHealthChanged(float amount) {
  if (amount > 0.0f) return;
  if (vibration != nullptr) vibration->Vibrate();
  // A new hit replaces the running flash, so two routines do not write the alpha in turn.
  StopRoutine(flashRoutine);
  flashRoutine = StartRoutine(Flash());
}

engine::Routine DamageTakenFeedback::Flash() {
  float elapsed = 0.0f;
  while (elapsed < flashDuration) {
    // The curve is sampled by fraction: 0.15 s into a 0.3 s flash reads it at 0.5. A duration of 0
    // skips the loop and with it the division.
    if (canvasGroup) canvasGroup->SetAlpha(flashCurve.Evaluate(elapsed / flashDuration));
    elapsed += world().time().deltaTime;
    co_await engine::WaitForNextFrame();
  }
  // The loop stops before sampling 1, so the end value is set separately.
  if (canvasGroup) canvasGroup->SetAlpha(flashCurve.Evaluate(1.0f));
}

}  // namespace game
