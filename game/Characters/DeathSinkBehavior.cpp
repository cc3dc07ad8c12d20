/*
 * Lowers a dead body along a curve after a delay, optionally tilting it on the way. The death
 * event reaches StartSinking, which records the pose and launches the Sink task; each frame is
 * computed from that pose. Cancelling stops the task through its token, and a generation number
 * keeps an outdated task from clearing the flag of a newer one.
 */
#include "game/Characters/DeathSinkBehavior.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/tasks/Awaitables.h"
#include "game/Characters/BaseHealthController.h"

namespace game {

void DeathSinkBehavior::Awake() {
  healthController = GetComponent<BaseHealthController>();
  if (healthController) healthController->OnDeath().Add(this, &DeathSinkBehavior::StartSinking);
}

void DeathSinkBehavior::StartSinking() {
  if (!healthController || !healthController->IsDeathAnimationBehavior() || isSinking) return;
  // No sink is running here, so this only drops the token source left by a finished one.
  CancelSinking();
  // Linked to the destroy token, so the waits end both on CancelSinking and when the component is
  // destroyed.
  sinkCancellationTokenSource = std::make_unique<engine::CancellationTokenSource>(
      engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));
  originalPosition = transform().position();
  originalRotation = transform().rotation();
  Sink(sinkCancellationTokenSource->Token(), ++sinkGeneration).Forget();
}

engine::Task<void> DeathSinkBehavior::Sink(engine::CancellationToken token, unsigned forSink) {
  isSinking = true;
  // A cancelled wait ends the task here without touching the component, which may be gone; whoever cancels
  // clears isSinking.
  co_await engine::DelayMs(world(), static_cast<int>(sinkDelay * 1000.0f), engine::DelayType::Scaled, token);
  float elapsed = 0.0f;
  const float duration = sinkDuration;
  // A duration of 0 skips the loop, and with it the division by the duration; the body then stays
  // in place.
  while (elapsed < duration && !token.IsCancellationRequested()) {
    elapsed += world().time().deltaTime;
    // With a duration of 2 s, 0.5 s elapsed evaluates the curve at 0.25. The clamp catches the
    // last frame, which usually overshoots the duration.
    const float c = sinkCurve.Evaluate(std::clamp(elapsed / duration, 0.0f, 1.0f));
    // Measured from the recorded start, not the current position, so frame steps add up no error:
    // a curve value of 0.5 with a distance of 1 puts the body 0.5 below it.
    transform().SetPosition(
        engine::Vector3(originalPosition.x, originalPosition.y - c * sinkDistance, originalPosition.z));
    if (rotateOnSink) {
      transform().SetRotation(originalRotation *
                              engine::Quat::AngleAxis(c * rotationAmount, engine::Vector3(1.0f, 0.0f, 0.0f)));
    }
    co_await engine::NextFrame(world(), token);
  }
  if (sinkGeneration == forSink) isSinking = false;
}

void DeathSinkBehavior::CancelSinking() {
  ++sinkGeneration;
  isSinking = false;
  if (!sinkCancellationTokenSource) return;
  sinkCancellationTokenSource->Cancel();
  sinkCancellationTokenSource.reset();
}

void DeathSinkBehavior::ResetSinking() {
  CancelSinking();
  if (originalPosition == engine::Vector3(0.0f)) return;  // never recorded
  transform().SetPosition(originalPosition);
  transform().SetRotation(originalRotation);
}

void DeathSinkBehavior::OnDisable() { CancelSinking(); }

void DeathSinkBehavior::OnDestroy() {
  if (healthController) healthController->OnDeath().Remove(this, &DeathSinkBehavior::StartSinking);
  CancelSinking();
}

}  // namespace game
