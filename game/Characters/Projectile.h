#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Task.h"
#include "game/Characters/IDamageDealer.h"
#include "game/Characters/IProjectile.h"
#include "game/Utility/GameObjectPool.h"
#include "game/Utility/IPoolable.h"

namespace game {

class EntityController;
class IDamageable;
class IVFXFactory;
class ImpactPrediction;
class PoolManager;
class ProjectileAttack;

// A pooled shot of a ProjectileAttack: deals the attack's damage where its trigger touches something, shows
// the hit, may chain on to the nearest further enemy, and goes back to its pool on its last hit or when its
// lifetime runs out.
class Projectile : public engine::Component, public IProjectile, public IDamageDealer, public IPoolable {
 public:
  static constexpr const char* kFloorTag = "Floor";
  static constexpr const char* kChainLayer = "Enemy";

  // Editor fields.
  bool collideWithFloor = true;
  engine::Ref<engine::Collider> projectileCollider;
  engine::Ref<engine::Rigidbody> projectileRigidbody;
  engine::AssetRef<engine::Template> explosionVfx;  // PoolableVFX templates
  engine::AssetRef<engine::Template> flashVfx;
  float hitOffset = 0.0f;
  bool useFirePointRotation = false;
  engine::Vector3 rotationOffset{0.0f, 0.0f, 0.0f};  // Euler degrees
  engine::Ref<engine::Light> projectileLight;
  engine::Ref<engine::ParticleSystem> projectileParticlySystem;
  std::vector<engine::Ref<engine::GameObject>> detached;

  void Inject(engine::Resolver& resolver) override;
  void SetVFXFactory(IVFXFactory* factory) { vfxFactory = factory; }

  // Prepares one flight: the attack, its owner and the flight's marker; chains from the attack; a fresh
  // lifetime timer of `lifetime` seconds of game time. The direction is not used.
  void Initialize(ProjectileAttack& attack, EntityController* owner, const engine::Vector3& direction, float lifetime,
                  ImpactPrediction* impactPrediction);

  void SetPool(std::shared_ptr<GameObjectPool> newPool) override { pool = std::move(newPool); }
  // Ends the flight: the timer stops, the marker goes, the object goes back to its pool (or away, without
  // one). A projectile already back in its pool is left alone.
  void ReturnToPool() override;

  engine::Rigidbody* ProjectileRigidbody() const { return projectileRigidbody.Get(); }
  ProjectileAttack* Attack() const { return attack; }
  EntityController* Owner() const { return owner.Get(); }
  ImpactPrediction* Marker() const;
  int RemainingChains() const { return remainingChains; }
  bool HasHit() const { return hasHit; }
  bool InFlight() const { return inFlight; }
  // Hit by this flight, in hit order; an entry is null for a hit without health.
  std::vector<IDamageable*> DamagedObjects() const;

  template <class V>
  void Reflect(V& v) {
    v("collideWithFloor", collideWithFloor);
    v("projectileCollider", projectileCollider);
    v("projectileRigidbody", projectileRigidbody);
    v("explosionVfx", explosionVfx);
    v("flashVfx", flashVfx);
    v("hitOffset", hitOffset);
    v("useFirePointRotation", useFirePointRotation);
    v("rotationOffset", rotationOffset);
    v("projectileLight", projectileLight);
    v("projectileParticlySystem", projectileParticlySystem);
    v("detached", detached);
  }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Chain();
  void HandleProjectileDestruction();
  void PlayFlashVFX();
  void TriggerExplosionVfx(const engine::Vector3& position, const engine::Quaternion& rotation);
  void LightOff();
  engine::Task<void> ReturnToPoolAutomatically(float lifetime, engine::CancellationToken token);

  IVFXFactory* vfxFactory = nullptr;
  PoolManager* poolManager = nullptr;  // injected; no step reads it

  std::vector<engine::Ref<engine::Component>> damagedObjects;  // the IDamageable components, or none
  int remainingChains = 0;
  engine::Ref<EntityController> owner;
  bool hasHit = false;
  bool inFlight = false;
  std::shared_ptr<GameObjectPool> pool;
  engine::Ref<ImpactPrediction> impactPrediction;
  std::optional<engine::CancellationTokenSource> returnToPoolAutomaticallyCancellationToken;
  ProjectileAttack* attack = nullptr;  // an asset: it outlives every level
};

}  // namespace game
