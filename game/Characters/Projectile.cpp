/*
 * Carries one shot from launch through its hits and chain jumps back to the pool. Initialize arms
 * the state, a trigger contact deals the damage and then either ends the flight or chains, and a
 * lifetime timer running alongside can end it as well. hasHit blocks further contacts within one
 * leg, while inFlight spans the whole flight and lets ReturnToPool act once. The list of damaged
 * objects lasts across all legs, so that a chain does not choose the same target again.
 */
#include "game/Characters/Projectile.h"

#include <limits>

#include "engine/assets/WorldSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/IDamageable.h"
#include "game/Characters/IVFXFactory.h"
#include "game/Characters/ImpactPrediction.h"
#include "game/Characters/ProjectileAttack.h"
#include "game/Utility/PoolManager.h"
#include "game/Utility/PoolableVFX.h"

namespace game {
namespace {

constexpr float kMinLength = 0.00001f;

// A vector too short to normalize becomes zero, which callers can treat as having no direction
// instead of dividing by almost nothing.
engine::Vector3 Direction(const engine::Vector3& v) {
  return engine::Vec::Magnitude(v) < kMinLength ? engine::Vector3(0.0f) : engine::Vec::Normalized(v);
}

IDamageable* DamageableOf(engine::GameObject& object) { return object.GetComponent<IDamageable>(); }

}  // namespace

void Projectile::Inject(engine::Resolver& resolver) {
  IVFXFactory* vfx = resolver.TryResolve<IVFXFactory>();
  PoolManager* pools = resolver.TryResolve<PoolManager>();
  if (resolver.isChecking()) return;
  vfxFactory = vfx;
  poolManager = pools;
}

// Must run for each launch, because a pooled instance still carries the chains, hits and
// switched-off light of its last flight. The direction argument is not used, and no velocity is
// set here.
void Projectile::Initialize(ProjectileAttack& newAttack, EntityController* newOwner, const engine::Vector3&,
                            float lifetime, ImpactPrediction* marker) {
  attack = &newAttack;
  owner = newOwner;
  impactPrediction = marker;
  remainingChains = newAttack.ChainCount();
  damagedObjects.clear();
  if (projectileRigidbody) projectileRigidbody->SetIsKinematic(false);
  hasHit = false;
  inFlight = true;
  if (projectileCollider) projectileCollider->SetEnabled(true);
  if (projectileLight) projectileLight->SetEnabled(true);

  // Without this, a timer still running from an earlier call would cut the new flight short: a 5 s
  // timer reused after 3 s would end the new flight 2 s in.
  if (returnToPoolAutomaticallyCancellationToken) returnToPoolAutomaticallyCancellationToken->Cancel();
  // Destroying the projectile ends the timer too.
  returnToPoolAutomaticallyCancellationToken.emplace(
      engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));
  ReturnToPoolAutomatically(lifetime, returnToPoolAutomaticallyCancellationToken->Token()).Forget();
  PlayFlashVFX();
}

engine::Task<void> Projectile::ReturnToPoolAutomatically(float lifetime, engine::CancellationToken token) {
  // A cancelled wait throws and ends the task silently, without touching the (maybe destroyed) projectile.
  co_await engine::Delay(world(), lifetime, engine::DelayType::Scaled, token);
  // Chaining does not restart the timer, so a lifetime of 3 s covers the first leg and all jumps
  // together.
  ReturnToPool();
}

void Projectile::PlayFlashVFX() {
  if (!flashVfx || vfxFactory == nullptr) return;
  if (PoolableVFX* flash = vfxFactory->Create(*flashVfx, transform().position(), engine::Quat::identity()))
    flash->Initialize();
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
  // Trigger volumes (detector zones, pickup spheres, loot) are not bodies to hit.
  if (hasHit || !inFlight || attack == nullptr || other.isTrigger()) return;
  engine::GameObject& object = other.gameObject();
  if (!collideWithFloor && object.CompareTag(kFloorTag)) return;
  if (owner && &object == &owner->gameObject()) return;
  IDamageable* damageable = DamageableOf(object);
  // A body without a damageable, such as a wall, goes on as a hit; a dead damageable is ignored
  // and the projectile flies through it.
  if (damageable != nullptr && damageable->IsDead()) return;

  damagedObjects.emplace_back(dynamic_cast<engine::Component*>(damageable));
  // Raised before any damage runs, so a second contact in the same leg, even one caused by the
  // damage itself, is turned away above.
  hasHit = true;

  const engine::Vector3 position = transform().position();
  const engine::Vector3 contact = other.ClosestPoint(position);
  const engine::Vector3 dir = Direction(projectileRigidbody ? projectileRigidbody->velocity() : engine::Vector3(0.0f));
  // The effect point is pulled back against the flight: contact at x 10, flying along +X with an
  // offset of 0.5, gives x 9.5. Without a direction it stays at the contact.
  const engine::Vector3 hitPoint = contact - dir * hitOffset;

  engine::Quaternion rotation;
  // The first matching rule wins: the projectile's own rotation turned half round, then facing
  // back along the flight when no offset is set, then the offset as fixed angles.
  if (useFirePointRotation) {
    rotation = transform().rotation() * engine::Quat::Euler(0.0f, 180.0f, 0.0f);
  } else if (engine::Vec::Equals(rotationOffset, engine::Vector3(0.0f))) {
    rotation = engine::Quat::LookRotation(-dir);
  } else {
    rotation = engine::Quat::Euler(rotationOffset);
  }

  // The profile is called for plain bodies too, with a null target, so it has to accept null.
  if (DamageProfile* profile = attack->GetDamageProfile()) profile->ProcessDamage(damageable, owner.Get(), hitPoint);
  attack->PlayHitSound(position);
  TriggerExplosionVfx(hitPoint, rotation);
  // The damage may have ended the flight (a death handler returning projectiles, a destroyed level).
  if (!inFlight) return;

  // The count is of jumps, not hits. With a chain count of 2 the first hit jumps and leaves 1, the
  // second jumps and leaves 0, and the third ends the flight.
  if (remainingChains < 1) {
    LightOff();
    HandleProjectileDestruction();
  } else {
    Chain();
  }
}

void Projectile::TriggerExplosionVfx(const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (!explosionVfx || vfxFactory == nullptr) return;
  PoolableVFX* explosion = vfxFactory->Create(*explosionVfx, position, rotation);
  // The factory may return nothing, and then there is no effect to start or scale.
  if (explosion == nullptr) return;
  explosion->Initialize();
  // The owner may be gone (a sold tower, a dead enemy): its area stat is no longer there to read.
  EntityController* shooter = owner.Get();
  explosion->SetScale(shooter != nullptr && shooter->Stats() ? shooter->Stats()->AreaModifier() : 1.0f);
}

// Sends the projectile on to the nearest eligible object in range, or ends the flight when there
// is none. Needs a non-null attack, which OnTriggerEnter has checked before the call.
void Projectile::Chain() {
  remainingChains -= 1;
  const engine::Vector3 position = transform().position();
  auto& physics = world().Subsystem<engine::PhysicsWorld>();
  const std::uint32_t enemies = world().Subsystem<engine::WorldSettings>().GetMask(kChainLayer);
  engine::Transform* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (engine::Collider* collider : physics.OverlapSphere(position, attack->ChainRange(), enemies)) {
    engine::GameObject& object = collider->gameObject();
    if (owner && &object == &owner->gameObject()) continue;
    if (IDamageable* damageable = DamageableOf(object)) {
      if (damageable->IsDead()) continue;
      auto* component = dynamic_cast<engine::Component*>(damageable);
      bool alreadyHit = false;
      // The damageable is compared rather than the collider, so an enemy with several colliders on
      // one object is still recognised as already hit.
      for (const auto& hit : damagedObjects) alreadyHit = alreadyHit || hit.Get() == component;
      if (alreadyHit) continue;
    }
    // Distance runs to the object's position, while the overlap tests its collider. With a range
    // of 5, an object centred at 5.4 can still be a candidate if its collider reaches in.
    const float distance = engine::Vec::Distance(position, object.transform().position());
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &object.transform();
    }
  }
  if (nearest == nullptr) {
    LightOff();
    HandleProjectileDestruction();
    return;
  }
  // The aim is taken once; the velocity below is not corrected if the target moves on.
  const engine::Vector3 target = nearest->position();
  const engine::Vector3 d = Direction(target - position);
  const float speed = attack->GetProjectileSpeed(position, target);
  // Lowering this re-arms OnTriggerEnter for the next leg; otherwise each later contact would be
  // refused. The chain count and the hit list carry over.
  hasHit = false;
  if (projectileCollider) projectileCollider->SetEnabled(true);
  if (projectileRigidbody) projectileRigidbody->SetVelocity(d * speed);
  // With the target at the projectile's own position there is no direction to look in, so the old
  // rotation stays.
  if (!engine::Vec::Equals(d, engine::Vector3(0.0f))) transform().LookAt(target);
}

void Projectile::LightOff() {
  if (projectileLight) projectileLight->SetEnabled(false);
}

void Projectile::HandleProjectileDestruction() {
  if (projectileParticlySystem)
    projectileParticlySystem->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  for (const auto& trail : detached) {
    if (!trail) continue;
    if (auto* particles = trail->GetComponent<engine::ParticleSystem>()) particles->Stop(true);
  }
  ReturnToPool();
}

void Projectile::ReturnToPool() {
  // Once per flight: the pool keeps no check against a second release of one instance.
  if (!inFlight) return;
  // Lowered before the cancel, destroy and release below, so a call back into this method from any
  // of them stops at the check above.
  inFlight = false;
  if (returnToPoolAutomaticallyCancellationToken) returnToPoolAutomaticallyCancellationToken->Cancel();
  if (ImpactPrediction* marker = impactPrediction.Get()) world().Destroy(&marker->gameObject());
  impactPrediction = nullptr;
  // A projectile without a pool has nowhere to go back to and is destroyed instead.
  if (pool) {
    pool->Release(gameObject());
  } else {
    world().Destroy(&gameObject());
  }
}

ImpactPrediction* Projectile::Marker() const { return impactPrediction.Get(); }

std::vector<IDamageable*> Projectile::DamagedObjects() const {
  std::vector<IDamageable*> out;
  out.reserve(damagedObjects.size());
  // Entries keep the order of the hits. One on a body without a damageable gives null, so callers
  // must test each entry.
  for (const auto& hit : damagedObjects) out.push_back(dynamic_cast<IDamageable*>(hit.Get()));
  return out;
}

}  // namespace game
