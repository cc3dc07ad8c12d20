/*
 * Runs a damage flash as a task. Awake collects the renderer's materials, OnEnable and OnDisable
 * hook the health controller's damage event, and each hit starts Flash, which sets the overlay
 * colour once and then drives the overlay amount frame by frame.
 */
#include "game/Characters/HitEffectsController.h"

#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"
#include "game/Characters/BaseHealthController.h"

namespace game {

void HitEffectsController::Awake() {
  if (!unitRenderer) return;
  for (engine::Material* copy : unitRenderer->materials()) {
    if (copy != nullptr) materialCopies.emplace_back(copy);
  }
  hasMaterialsInstanced = true;
}

void HitEffectsController::OnEnable() {
  if (!healthController) return;
  healthController->OnTakeDamage().Add(this, &HitEffectsController::TriggerHitEffect);
  subscribedTo = healthController;
}

void HitEffectsController::OnDisable() {
  if (BaseHealthController* health = subscribedTo.Get())
    health->OnTakeDamage().Remove(this, &HitEffectsController::TriggerHitEffect);
  subscribedTo.Reset();
}

void HitEffectsController::TriggerHitEffect() { Flash().Forget(); }

engine::Task<void> HitEffectsController::Flash() {
  if (materialCopies.empty()) co_return;
  for (const engine::Ref<engine::Material>& copy : materialCopies) {
    if (copy) copy->SetColor(OverlayColorProperty, flashColor);
  }
  float elapsed = 0.0f;
  // With a duration of 0.3 and frames of 0.2, the curve is read at about 0.67 and 1.33. A zero
  // duration skips the loop, and with it the division.
  while (elapsed < flashDuration) {
    elapsed += world().time().deltaTime;
    // Not clamped: the last step reads the curve just past its end.
    SetAmount(flashCurve.Evaluate(elapsed / flashDuration));
    co_await engine::EndOfFrame(world(), destroyCancellationToken());
  }
  // Clears the overlay whatever value the curve ended on.
  SetAmount(0.0f);
}

void HitEffectsController::SetAmount(float amount) {
  for (const engine::Ref<engine::Material>& copy : materialCopies) {
    if (copy) copy->SetFloat(OverlayAmountProperty, amount);
  }
}

}  // namespace game
