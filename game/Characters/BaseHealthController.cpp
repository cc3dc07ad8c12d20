/*
 * Tracks health from spawn through damage and death to respawn or release. Initialize fills health
 * from the stats, TakeDamage lowers it and calls Die at zero, and Die starts a delayed release
 * that Respawn or a new Initialize cancels. A change in the stats rescales health through a
 * subscription held between Initialize or Respawn and the next death. The layer and body
 * constraints that death overwrites are captured in Awake, so Awake has to run before they can be
 * restored.
 */
#include "game/Characters/BaseHealthController.h"

#include <algorithm>
#include <string>

#include "engine/assets/WorldSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/tasks/Awaitables.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/DeathSinkBehavior.h"
#include "game/Stats/CharacterStats.h"
#include "game/Utility/PoolManager.h"

namespace game {

void BaseHealthController::Inject(engine::Resolver& resolver) {
  PoolManager* pools = resolver.TryResolve<PoolManager>();
  // A checking pass resolves the pool but leaves the member untouched. With no pool, a release
  // destroys the object instead.
  if (resolver.isChecking()) return;
  poolManager = pools;
}

void BaseHealthController::Awake() {
  originalLayer = gameObject().layer();
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    cachedRigidBody = body;
    cachedConstraints = body->constraints();
  }
}

void BaseHealthController::Initialize(std::shared_ptr<CharacterStats> newStats, EntityController* /*owner*/) {
  // Must run before stats is replaced, so that the handler leaves the old holder.
  UnsubscribeMaxHealth();
  stats = std::move(newStats);
  maxHealth = stats ? stats->Health() : 0.0f;
  currentHealth = maxHealth;
  isDead = false;
  onHitImmortalityDuration = stats && stats->BaseStats() ? stats->BaseStats()->OnHitImmortalityDuration() : 0.0f;
  // A release still waiting from an earlier life must not take the restarted entity away.
  CancelPendingRelease();
  if (auto* sink = GetComponent<DeathSinkBehavior>()) sink->CancelSinking();
  gameObject().SetLayer(originalLayer);
  if (cachedRigidBody) {
    cachedRigidBody->SetConstraints(cachedConstraints);
    cachedRigidBody->SetVelocity(engine::Vector3(0.0f));
  }
  if (healthBar) healthBar->Initialize(maxHealth);
  SubscribeMaxHealth();
}

void BaseHealthController::UpdateMaxHealth() {
  if (!stats) return;
  // Keeps the health fraction: 50 of 100 with a new maximum of 150 becomes 75.
  const float newMaximum = stats->Health();
  // From a maximum of 0 there is no fraction to keep: start full.
  currentHealth = maxHealth == 0.0f ? newMaximum : newMaximum * (currentHealth / maxHealth);
  maxHealth = newMaximum;
  if (healthBar) healthBar->Initialize(maxHealth, currentHealth);
}

void BaseHealthController::SubscribeMaxHealth() {
  // Subscribing twice to the same holder does nothing, so one change rescales health once. Keeping
  // the shared pointer holds the stats alive until the handler is removed.
  if (!stats || subscribedStats == stats) return;
  UnsubscribeMaxHealth();
  stats->onStatsChanged.Add(this, &BaseHealthController::UpdateMaxHealth);
  subscribedStats = stats;
}

void BaseHealthController::UnsubscribeMaxHealth() {
  if (!subscribedStats) return;
  subscribedStats->onStatsChanged.Remove(this, &BaseHealthController::UpdateMaxHealth);
  subscribedStats.reset();
}

void BaseHealthController::Update() {
  if (immortalityTimer > 0.0f) immortalityTimer -= world().time().deltaTime;
}

void BaseHealthController::TakeDamage(float amount) {
  // A hit during the immortality window is dropped whole: no damage, no events and no longer
  // window.
  if (isDead || immortalityTimer > 0.0f) return;
  if (stats && stats->BaseStats() && stats->BaseStats()->IsImmune()) return;
  currentHealth -= amount;
  immortalityTimer += onHitImmortalityDuration;
  if (healthBar) healthBar->TakeDamage(amount);
  // Listeners run after the subtraction but before Die, so on a killing blow they see health at or
  // below zero while IsDead is still false.
  onTakeDamage.Invoke();
  onHealthChanged.Invoke(-amount);
  if (currentHealth <= 0.0f) Die();
}

void BaseHealthController::Heal(float amount, bool allowOverheal) {
  if (isDead) return;
  // Without overheal the amount is cut to the missing health, so the bar and listeners receive
  // what was really added: 30 at 90 of 100 arrives as 10.
  if (!allowOverheal) amount = amount < 0.0f ? 0.0f : std::min(amount, maxHealth - currentHealth);
  currentHealth += amount;
  if (healthBar) healthBar->Heal(amount);
  onHealthChanged.Invoke(amount);
}

void BaseHealthController::Die() {
  // Set before the event, so listeners already see a dead entity and their TakeDamage or Heal
  // calls do nothing.
  isDead = true;
  onDeath.Invoke();
  if (healthBar) healthBar->Hide();
  const int deadLayer = world().Subsystem<engine::WorldSettings>().NameToLayer(kDeadLayer);
  // A negative index means the layer name is unknown; the body then keeps its layer and the rest
  // of death goes on.
  if (deadLayer >= 0) {
    gameObject().SetLayer(deadLayer);
  } else {
    engine::Log::Error("No physics layer named \"" + std::string(kDeadLayer) + "\" for the body of " +
                       gameObject().name());
  }
  int delay = kReleaseDelayMilliseconds;
  switch (deathBehavior) {
    case DeathBehavior::PlayAnimation:
      if (cachedRigidBody) cachedRigidBody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
      if (animationController) {
        // The clip length replaces the default wait, so the body stays until the animation has
        // played: 1.25 seconds gives 1250 milliseconds.
        delay = static_cast<int>(animationController->GetDeathDuration() * 1000.0f);
        animationController->TriggerDeath();
      }
      break;
    case DeathBehavior::SetInactive:
      gameObject().SetActive(false);
      break;
    case DeathBehavior::Ragdoll:
      if (cachedRigidBody) {
        // The constraints must come off first so the body can tumble. A negative ragdollForce
        // throws it backwards along its own facing.
        cachedRigidBody->SetConstraints(engine::RigidbodyConstraints::None);
        cachedRigidBody->SetVelocity(transform().forward() * ragdollForce + ragdollAddedForce);
      }
      break;
    case DeathBehavior::Nothing:
      break;
  }
  // Respawn subscribes again, so upgrades bought after it still raise the maximum.
  UnsubscribeMaxHealth();
  if (destroyOnDeath) {
    CancelPendingRelease();
    // Linked to the object's own destroy token, so the wait is cancelled by CancelPendingRelease
    // or by the object's destruction.
    returnToPoolCancellationTokenSource = std::make_unique<engine::CancellationTokenSource>(
        engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));
    ReleaseAfter(delay, returnToPoolCancellationTokenSource->Token(), ++releaseGeneration).Forget();
  }
}

engine::Task<void> BaseHealthController::ReleaseAfter(int milliseconds, engine::CancellationToken token,
                                                      unsigned forRelease) {
  co_await engine::DelayMs(world(), milliseconds, engine::DelayType::Scaled, token);
  // A wait that resumes after a cancel or a newer death carries an old number and must not release
  // the object, which may be in use again.
  if (forRelease != releaseGeneration) co_return;
  // Cleared before the release, so IsReleasePending is already false when the pool takes the
  // object.
  returnToPoolCancellationTokenSource.reset();
  if (poolManager != nullptr) {
    poolManager->Release(gameObject());
  } else {
    world().Destroy(&gameObject());
  }
}

void BaseHealthController::CancelPendingRelease() {
  // Raised even when nothing is pending, which makes any earlier wait out of date.
  ++releaseGeneration;
  if (!returnToPoolCancellationTokenSource) return;
  returnToPoolCancellationTokenSource->Cancel();
  returnToPoolCancellationTokenSource.reset();
}

void BaseHealthController::Respawn() {
  if (isMarkedForDestruction) {
    engine::Log::Warning("You cannot respawn enemy " + gameObject().name() + " that is set to be destroyed on death.");
    return;
  }
  CancelPendingRelease();
  // A living but inactive object is left as it is; a dead one continues, since its death behaviour
  // may have switched it off.
  if (!isDead && !gameObject().activeInHierarchy()) return;
  gameObject().SetLayer(originalLayer);
  gameObject().SetActive(true);
  // Has to precede Heal, which ignores the dead. Health left at -20 by the last hit is lifted to 0
  // and then healed to 1, so the entity returns with 1 health, not full.
  isDead = false;
  if (currentHealth < 0.0f) currentHealth = 0.0f;
  Heal(1.0f, false);
  SubscribeMaxHealth();
  if (healthBar) healthBar->Show();
  if (auto* sink = GetComponent<DeathSinkBehavior>()) sink->ResetSinking();
  onRespawn.Invoke();
}

std::vector<engine::Transform*> BaseHealthController::GetAttackTargets() {
  // The fallback is stored in the list, so later calls find it there. Points that no longer exist
  // are skipped, and the result can be empty if all of them are gone.
  if (attackTargets.empty()) attackTargets.emplace_back(&transform());
  std::vector<engine::Transform*> targets;
  targets.reserve(attackTargets.size());
  for (const auto& target : attackTargets) {
    if (target) targets.push_back(target.Get());
  }
  return targets;
}

void BaseHealthController::DestroyDelayed(float delay) {
  isMarkedForDestruction = true;
  world().Destroy(&gameObject(), delay);
}

void BaseHealthController::OnDestroy() {
  UnsubscribeMaxHealth();
  CancelPendingRelease();
}

}  // namespace game
