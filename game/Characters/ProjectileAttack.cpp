#include "game/Characters/ProjectileAttack.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Resolver.h"
#include "game/Characters/IProjectileFactory.h"

namespace game {

float ProjectileAttack::GetProjectileSpeed(const engine::Vector3& source, const engine::Vector3& target) const {
  if (speedMode == ProjectileSpeedMode::FixedSpeed || timeToHit <= 0.0f) return projectileSpeed;
  return glm::distance(source, target) / timeToHit;
}

void ProjectileAttack::ResolveServices(engine::Resolver& resolver) {
  Attack::ResolveServices(resolver);
  Construct(resolver.TryResolve<IProjectileFactory>());
}

IProjectileFactory* ProjectileAttack::GetProjectileFactory() const {
  return LiveResolver() != nullptr ? projectileFactory : nullptr;
}

void ProjectileAttack::Trigger(engine::Transform& sourcePosition, EntityController*, const AttackTargetInfo&) {
  IProjectileFactory* factory = GetProjectileFactory();
  if (!projectilePrefab || factory == nullptr) {
    engine::Log::Error("ProjectileAttack " + name() + " has no " +
                       (projectilePrefab ? "projectile factory" : "projectile"));
    return;
  }
  factory->Create(*projectilePrefab, sourcePosition.position(), sourcePosition.rotation());
}

}  // namespace game
