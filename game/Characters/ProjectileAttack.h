#pragma once

#include <cstdint>

#include "engine/assets/Template.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/Attack.h"
#include "game/Generic/EnumSupport.h"

namespace engine {
class World;
}

namespace game {

class IProjectileFactory;
class ImpactPrediction;

enum class ProjectileSpeedMode : std::int32_t { FixedSpeed = 0, TimeToHit = 1 };

REDOUBT_ENUM_NAMES(ProjectileSpeedMode, FixedSpeed, TimeToHit)

// The attack that launches a pooled projectile instead of hitting at once: straight at the target, or on a
// ballistic arc (optionally at the floor under the target, announced by a ground marker). The flight, hits
// and chaining belong to the projectile.
class ProjectileAttack : public Attack {
 public:
  engine::AssetRef<engine::Template> projectilePrefab;
  bool isBallistic = false;
  ProjectileSpeedMode speedMode = ProjectileSpeedMode::FixedSpeed;
  float projectileSpeed = 0.0f;
  float timeToHit = 1.0f;
  bool preferHighArc = true;
  bool targetFloor = false;
  engine::AssetRef<engine::Template> impactPredictorPrefab;
  float projectileLifetime = 0.0f;
  int chainCount = 0;
  float chainRange = 10.0f;

  float ProjectileLifetime() const { return projectileLifetime; }
  int ChainCount() const { return chainCount; }
  float ChainRange() const { return chainRange; }
  bool TargetFloor() const { return targetFloor; }
  float ProjectileSpeed() const { return speedMode == ProjectileSpeedMode::FixedSpeed ? projectileSpeed : 0.0f; }
  float GetProjectileSpeed(const engine::Vector3& source, const engine::Vector3& target) const;

  void Construct(IProjectileFactory* factory) { projectileFactory = factory; }
  void ResolveServices(engine::Resolver& resolver) override;
  // The factory of the last resolver while that resolver lives and is not disposed.
  IProjectileFactory* GetProjectileFactory() const;
  // A straight or a ballistic launch at the target point. Without a template nothing happens; without a
  // factory an error is logged and nothing is launched.
  void Trigger(engine::Transform& sourcePosition, EntityController* owner, const AttackTargetInfo& targetInfo) override;

  void LaunchProjectile(engine::Transform& sourcePosition, EntityController* owner, const AttackTargetInfo& targetInfo);
  // In the owner's world; nothing without an owner.
  void LaunchBallisticProjectile(const engine::Vector3& source, const engine::Vector3& target, EntityController* owner,
                                 bool shootAtFloor);
  void LaunchBallisticProjectile(engine::World& world, const engine::Vector3& source, engine::Vector3 target,
                                 EntityController* owner, bool shootAtFloor);
  // The launch velocity that reaches `target` from `source` under gravity `gravity` (its size): the
  // horizontal speed from the speed mode, on a higher arc when one is preferred and a target above allows it.
  // False, with the velocity zero, for a target straight above or below, and (with a warning) for a fixed
  // horizontal speed of 0 or less, which no flight can reach the target with.
  bool CalculateTrajectoryWithFixedHorizontalSpeed(const engine::Vector3& source, const engine::Vector3& target,
                                                   engine::Vector3& velocity, float gravity) const;
  // The same under the world's gravity.
  bool CalculateTrajectoryWithFixedHorizontalSpeed(engine::World& world, const engine::Vector3& source,
                                                   const engine::Vector3& target, engine::Vector3& velocity) const;
  // The marker at the floor under the target (probing from 1 unit above it), scaled to an area profile's
  // radius; false when there is no template or no floor.
  bool TryShowImpactPrediction(engine::World& world, const engine::Vector3& target, ImpactPrediction*& marker) const;

  template <class V>
  void Reflect(V& v) {
    Attack::Reflect(v);
    v("projectilePrefab", projectilePrefab);
    v("isBallistic", isBallistic);
    v("speedMode", speedMode);
    v("projectileSpeed", projectileSpeed);
    v("timeToHit", timeToHit);
    v("preferHighArc", preferHighArc);
    v("targetFloor", targetFloor);
    v("impactPredictorPrefab", impactPredictorPrefab);
    v("projectileLifetime", projectileLifetime);
    v("chainCount", chainCount);
    v("chainRange", chainRange);
  }

 private:
  // The "Environment" floor within 100 units straight down from `from`.
  static bool FindEnvironmentUnderneath(engine::World& world, const engine::Vector3& from, engine::Vector3& hitPoint);

  IProjectileFactory* projectileFactory = nullptr;
};

}  // namespace game
