/*
 * Moves a pooled loot drop through its life: Initialize starts it, FlyOutToTarget hops it to the
 * ground, and TriggerPickup sends it homing on the pickup. The two movements are detached tasks
 * that can outlast the drop or its current life. They therefore check a weak self reference after
 * waits, and a hop number or the shared Life tells an old task from the current one. Initialize
 * reads the transform, so the drop must be placed before it and hop after it.
 */
#include "game/Gameplay/Gathering/GroundDrop.h"

#include <cmath>
#include <string>

#include "engine/core/OperationCanceledException.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec.h"
#include "engine/tasks/Awaitables.h"
#include "game/Characters/ISoundManager.h"

namespace game {

void GroundDrop::Inject(engine::Resolver& resolver) {
  // Sound is optional: without a manager the drop is collected silently.
  ISoundManager* sound = resolver.TryResolve<ISoundManager>();
  if (resolver.isChecking()) return;
  soundManager = sound;
}

void GroundDrop::Initialize(const ResourceDrop& resourceDrop) {
  dropData = resourceDrop;
  if (dropText)
    dropText->SetText((dropData.id ? dropData.id->value : std::string()) + " - " + std::to_string(dropData.amount));
  spawnTime = world().time().time;
  // A new object rather than a cleared flag: homing tasks of an earlier life still hold the old
  // one and see that they no longer match.
  life = std::make_shared<Life>();
  isFlying = false;
  startPosition = transform().position();
  CancelHop();
}

void GroundDrop::CancelHop() {
  if (!flyOutCTS) return;
  flyOutCTS->Cancel();
  flyOutCTS->Dispose();
  flyOutCTS.reset();
}

void GroundDrop::FlyOutToTarget(const engine::Vector3& target, bool offsetBasedOnCollider) {
  targetPosition = target;
  // Scale can be negative on a mirrored object, hence the absolute value. A size of 0.5 at scale
  // -2 raises the target by 1.
  if (offsetBasedOnCollider && collider)
    targetPosition.y += collider->size().y * std::abs(collider->transform().lossyScale().y);
  CancelHop();  // one hop at a time
  flyOutCTS.emplace(engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));
  // The increased number marks this hop as the latest, so an older one cannot clear its
  // cancellation source.
  FlyOut(flyOutCTS->Token(), ++hop).Forget();
}

engine::Task<void> GroundDrop::FlyOut(engine::CancellationToken token, unsigned hopId) {
  // A cancelled wait may resume after the drop is gone: from there on nothing of it is touched.
  const engine::Ref<GroundDrop> self(this);
  engine::World& w = world();
  float elapsed = 0.0f;
  try {
    while (self && elapsed < self->flyOutDuration) {
      GroundDrop& drop = *self;
      elapsed += w.time().deltaTime;
      // Clamped so that a long last frame lands on the point instead of below it.
      const float t = engine::Mathf::Clamp01(elapsed / drop.flyOutDuration);
      // The curve shapes travel along the line, while the arc below follows plain time: it adds
      // nothing at t = 0, the full kHopHeight of 2 at t = 0.5, and about nothing at t = 1.
      const float v = engine::Mathf::Clamp01(drop.flyOutCurve.Evaluate(t));
      engine::Vector3 position = drop.startPosition + v * (drop.targetPosition - drop.startPosition);
      position.y += kHopHeight * std::sin(engine::Mathf::PI * t);
      drop.transform().SetPosition(position);
      co_await engine::NextFrame(w, token);
    }
  } catch (const engine::OperationCanceledException&) {
    co_return;
  }
  // Clears the source, which IsHopping reads, only if no newer hop has replaced it.
  if (self && self->hop == hopId && self->flyOutCTS) {
    self->flyOutCTS->Dispose();
    self->flyOutCTS.reset();
  }
}

void GroundDrop::TriggerPickup(PickupController& controller) {
  // Set before the task starts, so CanPickUp refuses a second pickup even during the delay.
  isFlying = true;
  Home(engine::Ref<PickupController>(&controller), life).Forget();
}

engine::Task<void> GroundDrop::Home(engine::Ref<PickupController> controller, std::shared_ptr<Life> flight) {
  // Everything after a wait goes through `self` and `flight`: a cancelled wait may resume once the drop is
  // destroyed, and a drop taken from the pool again is a new life that this task must leave alone.
  const engine::Ref<GroundDrop> self(this);
  engine::World& w = world();
  // Copied now, because the cancellation path may need it after the drop is gone.
  const ResourceDrop data = dropData;
  const engine::CancellationToken token = destroyCancellationToken();
  const auto current = [&]() -> GroundDrop* { return self && self->life == flight ? self.Get() : nullptr; };
  try {
    const double age = w.time().time - spawnTime;
    // Waits out the remaining age: with a delay of 0.75, a drop touched at 0.5 seconds waits 0.25.
    // The age is then measured again and any shortfall waited for.
    if (age < collectableDelay)
      co_await engine::Delay(w, static_cast<float>(collectableDelay - age), engine::DelayType::Scaled, token);
    if (current() == nullptr) co_return;
    const double flightStart = w.time().time;
    const double rest = self->collectableDelay - (flightStart - self->spawnTime);
    if (rest > 0.0) co_await engine::DelayMs(w, static_cast<int>(rest * 1000.0), engine::DelayType::Scaled, token);

    while (!flight->isPickedUp && controller) {
      GroundDrop* drop = current();
      if (drop == nullptr) co_return;
      const engine::Vector3 target = controller->transform().position();
      engine::Vector3 position = drop->transform().position();
      if (engine::Vec::Distance(position, target) <= drop->collectDistance) {
        if (drop->onPickedUpVfx) drop->onPickedUpVfx->Play(true);
        co_await controller->Collect(*drop, token);
        // Marked on the life, so a cancellation during the return delay does not credit the drop a
        // second time.
        flight->isPickedUp = true;
        if (drop->collectSound && drop->soundManager != nullptr)
          drop->soundManager->PlaySound(drop->collectSound.Get(), position, 1.0f, 0.0f, false);
        co_await engine::DelayMs(w, kReturnDelayMs, engine::DelayType::Scaled, token);
        // Reused during the delay, the drop belongs to a new life and must not be released here.
        if (GroundDrop* collected = current()) collected->ReturnToPool();
        co_return;
      }
      const float homing = static_cast<float>(w.time().time - flightStart);
      const float dt = w.time().deltaTime;
      // Speed follows the time since flightStart: flySpeed 8, a curve value of 0.5 and a frame of
      // 0.02 seconds give a step of 0.08.
      position = engine::Vec::MoveTowards(position, target, drop->flySpeed * drop->speedCurve.Evaluate(homing) * dt);
      // A vertical rate, not an offset: it lifts the drop for about the first 1.57 seconds, then
      // pushes it down.
      position.y += std::sin(2.0f * homing) * drop->maxHeight * dt;
      drop->transform().SetPosition(position);
      co_await engine::NextFrame(w, token);
    }
  } catch (const engine::OperationCanceledException&) {
    // Torn down before it arrived: still credited, but only into a pickup and a wallet that are still there.
    if (!flight->isPickedUp && controller && controller->CanCredit()) {
      flight->isPickedUp = true;
      controller->Credit(data);
    }
  }
}

void GroundDrop::SetPool(std::shared_ptr<GameObjectPool> newPool) {
  pool = std::move(newPool);
  // Handing over the pool also rearms ReturnToPool, so it has to happen at every get.
  released = false;
}

void GroundDrop::ReturnToPool() {
  // Guards against releasing the same object twice, which would let the pool hand it out to two
  // users.
  if (!pool || released) return;
  released = true;
  pool->Release(gameObject());
}

}  // namespace game
