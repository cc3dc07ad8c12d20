/*
 * Takes projectile instances from the pool manager and returns their Projectile component, still
 * to be initialized by the launching attack.
 */
#include "game/Characters/ProjectileFactory.h"

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "game/Characters/Projectile.h"
#include "game/Utility/PoolManager.h"

namespace game {

ProjectileFactory::ProjectileFactory(engine::Resolver& resolver) { Construct(resolver.Resolve<PoolManager>()); }

Projectile* ProjectileFactory::Create(const engine::Template& projectilePrefab, const engine::Vector3& position,
                                      const engine::Quaternion& rotation) {
  engine::GameObject& instance = poolManager->Get(projectilePrefab, position, rotation);
  auto* projectile = instance.GetComponent<Projectile>();
  if (projectile == nullptr) {
    engine::Log::Error("Projectile template " + projectilePrefab.name() + " has no Projectile");
    // Once null is returned the caller has no way to reach this instance, so it must be released
    // here.
    poolManager->Release(instance);
  }
  return projectile;
}

}  // namespace game
