/*
 * Turns a trigger into one launched projectile, which either flies straight at the target's
 * position or follows an arc solved from gravity. Both paths need a template and a factory, create
 * the projectile, call Initialize on it and only then set gravity use and velocity on its body.
 * The ballistic path can first lower the target point to the floor, then solves the launch
 * velocity, and only after that puts up a ground marker, which it hands to the projectile. The aim
 * is fixed at launch, as nothing here steers the shot afterwards.
 */
#include "game/Characters/ProjectileAttack.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/assets/WorldSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/Characters/AreaDamageProfile.h"
#include "game/Characters/AttackTargetInfo.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/IProjectileFactory.h"
#include "game/Characters/ImpactPrediction.h"
#include "game/Characters/Projectile.h"

namespace game {
namespace {

// Shorter vectors count as zero and are not normalized, since a near-zero length gives no usable
// direction.
constexpr float kMinLength = 0.00001f;
constexpr float kFloorProbeDistance = 100.0f;

}  // namespace

// With TimeToHit the distance is spread over the wanted time: 20 units and a timeToHit of 2 give a
// speed of 10. A time of zero or less falls back to projectileSpeed, which also avoids the
// division by zero.
float ProjectileAttack::GetProjectileSpeed(const engine::Vector3& source, const engine::Vector3& target) const {
  if (speedMode == ProjectileSpeedMode::FixedSpeed || timeToHit <= 0.0f) return projectileSpeed;
  return glm::distance(source, target) / timeToHit;
}

void ProjectileAttack::ResolveServices(engine::Resolver& resolver) {
  Attack::ResolveServices(resolver);
  Construct(resolver.TryResolve<IProjectileFactory>());
}

// The stored pointer is not cleared when its resolver goes away, so launches must ask here and not
// read the field.
IProjectileFactory* ProjectileAttack::GetProjectileFactory() const {
  return LiveResolver() != nullptr ? projectileFactory : nullptr;
}

void ProjectileAttack::Trigger(engine::Transform& sourcePosition, EntityController* owner,
                               const AttackTargetInfo& targetInfo) {
  if (!isBallistic) {
    LaunchProjectile(sourcePosition, owner, targetInfo);
    return;
  }
  if (!targetInfo.attackTarget) return;
  LaunchBallisticProjectile(sourcePosition.world(), sourcePosition.position(), targetInfo.attackTarget->position(),
                            owner, targetFloor);
}

void ProjectileAttack::LaunchProjectile(engine::Transform& sourcePosition, EntityController* owner,
                                        const AttackTargetInfo& targetInfo) {
  if (!projectilePrefab || !targetInfo.attackTarget) return;
  const engine::Vector3 p = sourcePosition.position();
  const engine::Vector3 toTarget = targetInfo.attackTarget->position() - p;
  // A target at the source gives a zero direction. The projectile is then still created, with
  // identity rotation and no velocity.
  const engine::Vector3 d =
      engine::Vec::Magnitude(toTarget) < kMinLength ? engine::Vector3(0.0f) : engine::Vec::Normalized(toTarget);
  IProjectileFactory* factory = GetProjectileFactory();
  if (factory == nullptr) {
    engine::Log::Error("ProjectileAttack " + name() + " has no projectile factory");
    return;
  }
  const engine::Quaternion rotation =
      engine::Vec::Equals(d, engine::Vector3(0.0f)) ? engine::Quat::identity() : engine::Quat::LookRotation(d);
  Projectile* projectile = factory->Create(*projectilePrefab, p, rotation);
  if (projectile == nullptr) return;
  projectile->Initialize(*this, owner, d, projectileLifetime, nullptr);
  // The target point is read again: a death handler of the flash may have moved it.
  const float speed =
      GetProjectileSpeed(p, targetInfo.attackTarget ? targetInfo.attackTarget->position() : p + toTarget);
  // Only the speed follows a target that moved during Initialize; d still points to where it stood
  // before. If the target is gone, the old point p + toTarget stands in for it.
  const engine::Vector3 velocity = d * speed;
  if (engine::Rigidbody* body = projectile->ProjectileRigidbody()) {
    // A pooled body keeps the gravity of its last flight unless told.
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
  }
  if (engine::Vec::Magnitude(velocity) >= kMinLength)
    projectile->transform().SetForward(engine::Vec::Normalized(velocity));
}

void ProjectileAttack::LaunchBallisticProjectile(const engine::Vector3& source, const engine::Vector3& target,
                                                 EntityController* owner, bool shootAtFloor) {
  if (owner != nullptr) LaunchBallisticProjectile(owner->world(), source, target, owner, shootAtFloor);
}

void ProjectileAttack::LaunchBallisticProjectile(engine::World& world, const engine::Vector3& source,
                                                 engine::Vector3 target, EntityController* owner, bool shootAtFloor) {
  if (!projectilePrefab) return;
  if (shootAtFloor) {
    engine::Vector3 floor;
    // Without a floor in reach the original target point stays. Since target is a copy, the
    // trajectory and the marker below both use the replaced point.
    if (FindEnvironmentUnderneath(world, target, floor)) target = floor;
  }
  engine::Vector3 velocity;
  if (!CalculateTrajectoryWithFixedHorizontalSpeed(world, source, target, velocity)) {
    engine::Log::Warning("Could not calculate valid trajectory to target");
    return;
  }
  IProjectileFactory* factory = GetProjectileFactory();
  if (factory == nullptr) {
    engine::Log::Error("ProjectileAttack " + name() + " has no projectile factory");
    return;
  }
  // The marker comes after the trajectory and factory checks, so a launch that fails there leaves
  // none behind. A missing marker does not stop the shot; the projectile just gets null.
  ImpactPrediction* marker = nullptr;
  TryShowImpactPrediction(world, target, marker);
  Projectile* projectile = factory->Create(*projectilePrefab, source, engine::Quat::identity());
  if (projectile == nullptr) {
    // No projectile exists to take the marker over, so it has to be removed here or it would stay
    // on the ground.
    if (marker != nullptr) world.Destroy(&marker->gameObject());
    return;
  }
  projectile->Initialize(*this, owner, velocity, projectileLifetime, marker);
  if (engine::Rigidbody* body = projectile->ProjectileRigidbody()) {
    // The solved arc counts on gravity, which a straight launch switches off on the same kind of
    // pooled body.
    body->SetUseGravity(true);
    body->SetVelocity(velocity);
  }
}

bool ProjectileAttack::CalculateTrajectoryWithFixedHorizontalSpeed(engine::World& world, const engine::Vector3& source,
                                                                   const engine::Vector3& target,
                                                                   engine::Vector3& velocity) const {
  const float g = std::abs(world.Subsystem<engine::PhysicsWorld>().gravity().y);
  return CalculateTrajectoryWithFixedHorizontalSpeed(source, target, velocity, g);
}

// Solves the flat and the vertical motion separately, joined by the flight time T. With 15 units
// across, 1.5 up, gravity 10 and a timeToHit of 1, v is 15 and vy is (1.5 + 5) / 1 = 6.5.
bool ProjectileAttack::CalculateTrajectoryWithFixedHorizontalSpeed(const engine::Vector3& source,
                                                                   const engine::Vector3& target,
                                                                   engine::Vector3& velocity, float gravity) const {
  velocity = engine::Vector3(0.0f);
  const float g = std::abs(gravity);
  const engine::Vector3 h(target.x - source.x, 0.0f, target.z - source.z);
  const float D = engine::Vec::Magnitude(h);
  const float dy = target.y - source.y;
  if (D <= 0.0f) return false;

  float T = 0.0f;
  float v = 0.0f;
  if (speedMode == ProjectileSpeedMode::TimeToHit) {
    // Unlike GetProjectileSpeed, a time of zero or less means one second here, not
    // projectileSpeed.
    T = timeToHit > 0.0f ? timeToHit : 1.0f;
    v = D / T;
  } else {
    // D / 0 would be an infinite flight time and a NaN velocity.
    if (!(projectileSpeed > 0.0f)) {
      engine::Log::Warning(
          fmt::format("ProjectileAttack {} has no horizontal speed for a ballistic shot: projectileSpeed is {}", name(),
                      projectileSpeed));
      return false;
    }
    v = projectileSpeed;
    T = D / v;
  }

  const engine::Vector3 across = D > kMinLength ? h / D : engine::Vector3(0.0f);
  const engine::Vector3 up(0.0f, 1.0f, 0.0f);
  // This is dy = vy * T - g / 2 * T * T solved for vy.
  const float vy = (dy + g / 2.0f * T * T) / T;
  velocity = across * v + up * vy;

  // Tries a longer flight time r and recomputes both speeds from it, so the arc still passes
  // through the target. In the example above, disc is 42.25 + 30 = 72.25 and r is (6.5 + 8.5) / 10
  // = 1.5, giving 10 across and 8.5 up. For a target level with or below the source, r does not
  // exceed T and the first arc stays.
  if (preferHighArc && g > 0.0f) {
    const float disc = vy * vy + 2.0f * g * dy;
    if (disc >= 0.0f) {
      const float r = (vy + std::sqrt(disc)) / g;
      if (r > T && r > 0.0f) {
        const float u = D / r;
        // The higher arc may cost at most half the horizontal speed. With 20 across, 12 up,
        // gravity 10 and T of 1, r is 4 and u is 5, below half of 20, so the first arc is kept.
        if (u >= v / 2.0f) {
          const float vyHigh = (dy + g / 2.0f * r * r) / r;
          velocity = engine::Vec::Normalized(h) * u + up * vyHigh;
        }
      }
    }
  }
  return true;
}

bool ProjectileAttack::FindEnvironmentUnderneath(engine::World& world, const engine::Vector3& from,
                                                 engine::Vector3& hitPoint) {
  const std::uint32_t ground = world.Subsystem<engine::WorldSettings>().GetMask(EntityController::kEnvironmentLayer);
  engine::RaycastHit hit;
  // The mask limits the ray to the environment layer, so objects on other layers do not count as
  // floor. hitPoint is written only on a hit.
  if (!world.Subsystem<engine::PhysicsWorld>().Raycast(from, engine::Vector3(0.0f, -1.0f, 0.0f), hit,
                                                       kFloorProbeDistance, ground))
    return false;
  hitPoint = hit.point;
  return true;
}

bool ProjectileAttack::TryShowImpactPrediction(engine::World& world, const engine::Vector3& target,
                                               ImpactPrediction*& marker) const {
  marker = nullptr;
  if (!impactPredictorPrefab) return false;
  engine::Vector3 floor;
  // The target may already be the floor point itself, and a ray starting right on that surface
  // could miss it.
  if (!FindEnvironmentUnderneath(world, target + engine::Vector3(0.0f, 1.0f, 0.0f), floor)) return false;
  engine::GameObject& made = impactPredictorPrefab->Instantiate(world, floor, engine::Quat::identity());
  marker = made.GetComponent<ImpactPrediction>();
  if (marker == nullptr) {
    engine::Log::Error("Impact marker template " + impactPredictorPrefab->name() + " has no ImpactPrediction");
    world.Destroy(&made);
    return false;
  }
  // With no profile or one of another kind, the cast gives null and the marker keeps the scale of
  // its template.
  if (const auto* area = dynamic_cast<const AreaDamageProfile*>(GetDamageProfile())) marker->SetScale(area->Radius());
  return true;
}

}  // namespace game
