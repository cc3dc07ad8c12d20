/*
 * Keeps the health bands, the destroyed look and the affected objects in step with a health
 * component. Initialize drops old handlers, adds new ones, sorts the bands and draws the first
 * look. From then on the events lead either to UpdateVisuals, which picks a band, or to
 * ShowDestroyedState. UpdateVisuals compares neighbouring bands, so it relies on the descending
 * order that Initialize sets up.
 */
#include "game/Characters/HealthBasedVisualController.h"

#include <algorithm>
#include <cstddef>

#include "game/Characters/IDamageable.h"

namespace game {

void HealthBasedVisualController::Initialize(IDamageable* health) {
  // A second start (a unit bought after the level began) must not leave the handlers on twice.
  Unsubscribe();
  // Replaced only after Unsubscribe, which reaches the old component through this reference.
  healthComponent.Reset(health);
  if (health != nullptr) {
    health->OnHealthChanged().Add(this, &HealthBasedVisualController::OnHealthChanged);
    health->OnDeath().Add(this, &HealthBasedVisualController::OnDeath);
    health->OnRespawn().Add(this, &HealthBasedVisualController::OnRespawn);
  }
  std::stable_sort(
      healthStates.begin(), healthStates.end(),
      [](const HealthVisualState& a, const HealthVisualState& b) { return a.Threshold() > b.Threshold(); });
  ShowInitialState();
  isInitialized = true;
}

void HealthBasedVisualController::ShowInitialState() {
  for (const HealthVisualState& state : healthStates) state.SetActive(false);
  if (destroyedVisual) destroyedVisual->SetActive(false);
  if (healthComponent) {
    UpdateVisuals();
  } else if (!healthStates.empty()) {
    // With no component to ask, the first band, which after sorting has the highest threshold,
    // stands in for full health.
    healthStates.front().SetActive(true);
  }
}

void HealthBasedVisualController::UpdateVisuals() {
  IDamageable* health = healthComponent.Get();
  if (health == nullptr) return;
  // Death is tested before the percentage, because at zero health the last band would otherwise
  // match.
  if (health->IsDead()) {
    ShowDestroyedState();
    return;
  }
  // Undoes an earlier destroyed look on each update, so colliders and objects come back once the
  // component no longer reports death.
  ShowAlive();
  const float percent = health->CurrentHealth() / health->MaxHealth() * 100.0f;
  const std::size_t count = healthStates.size();
  // With thresholds 100, 60 and 30, a health of 45 percent shows the second band: 45 <= 60 and 45
  // > 30. Exactly 60 also falls to the second, as the first needs more than 60. Of later bands
  // sharing a threshold, just the last of them can show.
  for (std::size_t i = 0; i < count; ++i) {
    // The first band's own threshold is never read: it covers everything above the second.
    const bool belowTop = i == 0 || percent <= healthStates[i].Threshold();
    const bool aboveNext = i + 1 == count || percent > healthStates[i + 1].Threshold();
    healthStates[i].SetActive(belowTop && aboveNext);
  }
}

void HealthBasedVisualController::ShowDestroyedState() {
  for (const HealthVisualState& state : healthStates) state.SetActive(false);
  if (destroyedVisual) destroyedVisual->SetActive(true);
  if (disableCollidersOnDeath) SetCollidersEnabled(false);
  if (disableGameObjectsOnDeath) SetGameObjectsEnabled(false);
}

void HealthBasedVisualController::ShowAlive() {
  if (destroyedVisual) destroyedVisual->SetActive(false);
  if (disableCollidersOnDeath) SetCollidersEnabled(true);
  if (disableGameObjectsOnDeath) SetGameObjectsEnabled(true);
}

void HealthBasedVisualController::SetCollidersEnabled(bool enabled) {
  for (const engine::Ref<engine::Collider>& collider : affectedColliders) {
    if (collider) collider->SetEnabled(enabled);
  }
}

void HealthBasedVisualController::SetGameObjectsEnabled(bool enabled) {
  for (const engine::Ref<engine::GameObject>& object : affectedGameObjects) {
    if (object) object->SetActive(enabled);
  }
}

void HealthBasedVisualController::OnHealthChanged(float /*amount*/) { UpdateVisuals(); }

void HealthBasedVisualController::OnDeath() { ShowDestroyedState(); }

void HealthBasedVisualController::OnRespawn() {
  ShowAlive();
  UpdateVisuals();
}

void HealthBasedVisualController::Unsubscribe() {
  IDamageable* health = healthComponent.Get();
  if (health == nullptr) return;
  health->OnHealthChanged().Remove(this, &HealthBasedVisualController::OnHealthChanged);
  health->OnDeath().Remove(this, &HealthBasedVisualController::OnDeath);
  health->OnRespawn().Remove(this, &HealthBasedVisualController::OnRespawn);
}

void HealthBasedVisualController::OnDestroy() {
  Unsubscribe();
  healthComponent.Reset();
}

}  // namespace game
