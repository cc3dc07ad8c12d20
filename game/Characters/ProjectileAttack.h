#pragma once

#include <cstdint>

#include "engine/assets/Template.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/Attack.h"
#include "game/Generic/EnumSupport.h"

namespace game {

class IProjectileFactory;

enum class ProjectileSpeedMode : std::int32_t { FixedSpeed = 0, TimeToHit = 1 };

REDOUBT_ENUM_NAMES(ProjectileSpeedMode, FixedSpeed, TimeToHit)

// The attack that launches a pooled projectile instead of hitting at once. Its flight, hits and chaining
// belong to the projectile; here are the editor data and the launch contract.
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
  // Takes a projectile from the factory at the source; without a projectile or a factory, nothing is launched.
  void Trigger(engine::Transform& sourcePosition, EntityController* owner, const AttackTargetInfo& targetInfo) override;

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
  IProjectileFactory* projectileFactory = nullptr;
};

}  // namespace game
