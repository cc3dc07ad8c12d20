#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Task.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/IController.h"
#include "game/Characters/IDamageable.h"
#include "game/Characters/IHealthBar.h"
#include "game/Generic/EnumSupport.h"

namespace engine {
class Transform;
}

namespace game {

class CharacterAnimationController;
class PoolManager;

// Health and death of a character, unit, tower or structure. At death the body goes to the "Dead" layer, is
// handled by its death behaviour and, when destroyOnDeath, returns to its pool after a delay.
class BaseHealthController : public engine::Component, public IDamageable, public IController {
 public:
  enum class DeathBehavior : std::int32_t { Ragdoll = 0, SetInactive = 1, PlayAnimation = 2, Nothing = 3 };

  static constexpr int kReleaseDelayMilliseconds = 2000;
  static constexpr const char* kDeadLayer = "Dead";

  // Editor fields.
  // Optional world bar that follows the health.
  engine::Ref<IHealthBar> healthBar;
  std::vector<engine::Ref<engine::Transform>> attackTargets;
  bool destroyOnDeath = true;
  DeathBehavior deathBehavior = DeathBehavior::SetInactive;
  float ragdollForce = -12.0f;
  engine::Vector3 ragdollAddedForce{0.0f, 0.0f, 0.0f};
  engine::Ref<CharacterAnimationController> animationController;

  void Inject(engine::Resolver& resolver) override;

  // Full health on the original layer, with a ragdoll reverted; the owner is not used.
  void Initialize(std::shared_ptr<CharacterStats> stats, EntityController* owner) override;
  const std::shared_ptr<CharacterStats>& Stats() const override { return stats; }
  void TakeDamage(float amount) override;
  void Heal(float amount, bool allowOverheal) override;
  void Die() override;
  void Respawn() override;
  // The authored points, or the object's own transform when there are none.
  std::vector<engine::Transform*> GetAttackTargets() override;
  bool IsDead() const override { return isDead; }
  bool IsImmune() const override { return immortalityTimer > 0.0f; }
  float MaxHealth() const override { return maxHealth; }
  float CurrentHealth() const override { return currentHealth; }
  engine::Event<>& OnDeath() override { return onDeath; }
  engine::Event<>& OnRespawn() override { return onRespawn; }
  engine::Event<float>& OnHealthChanged() override { return onHealthChanged; }
  // After damage is applied.
  engine::Event<>& OnTakeDamage() { return onTakeDamage; }

  bool IsMaxHealth() const { return currentHealth >= maxHealth; }
  bool IsRagdollBehavior() const { return deathBehavior == DeathBehavior::Ragdoll; }
  bool IsDeathAnimationBehavior() const { return deathBehavior == DeathBehavior::PlayAnimation; }
  DeathBehavior GetDeathBehavior() const { return deathBehavior; }
  float ImmortalityTimer() const { return immortalityTimer; }
  int OriginalLayer() const { return originalLayer; }
  // A release to the pool is waiting.
  bool IsReleasePending() const { return returnToPoolCancellationTokenSource != nullptr; }

  // Marks the object for destruction and destroys it after `delay` seconds; it can no longer respawn.
  void DestroyDelayed(float delay);

  template <class V>
  void Reflect(V& v) {
    v("healthBar", healthBar);
    v("attackTargets", attackTargets);
    v("destroyOnDeath", destroyOnDeath);
    v("deathBehavior", deathBehavior);
    v("ragdollForce", ragdollForce);
    v("ragdollAddedForce", ragdollAddedForce);
    v("animationController", animationController);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateMaxHealth();
  void SubscribeMaxHealth();
  void UnsubscribeMaxHealth();
  void CancelPendingRelease();
  engine::Task<void> ReleaseAfter(int milliseconds, engine::CancellationToken token, unsigned forRelease);

  float currentHealth = 0.0f;
  float immortalityTimer = 0.0f;
  bool isDead = false;
  engine::Event<> onDeath;
  engine::Event<> onRespawn;
  engine::Event<> onTakeDamage;
  engine::Event<float> onHealthChanged;
  std::shared_ptr<CharacterStats> stats;
  // The holder whose changes update the maximum, while subscribed.
  std::shared_ptr<CharacterStats> subscribedStats;
  bool isMarkedForDestruction = false;
  int originalLayer = 0;
  float maxHealth = 0.0f;
  float onHitImmortalityDuration = 0.0f;
  engine::RigidbodyConstraints cachedConstraints = engine::RigidbodyConstraints::None;
  engine::Ref<engine::Rigidbody> cachedRigidBody;
  std::unique_ptr<engine::CancellationTokenSource> returnToPoolCancellationTokenSource;
  // Tells a finished wait from one that a later release replaced.
  unsigned releaseGeneration = 0;
  PoolManager* poolManager = nullptr;
};

REDOUBT_ENUM_NAMES(BaseHealthController::DeathBehavior, Ragdoll, SetInactive, PlayAnimation, Nothing)

}  // namespace game
